/*
 * Moves a profile's status and signals each change, with the delayed steps run from one-shot
 * timers. A caller first calls restart(), which raises the generation, and then plans the next
 * step, which remembers it.
 */
#include "StatusTransitions.h"

#include "SimulatorBehaviour.h"
#include "SimulatorBus.h"

#include "platform/linux/TunnelServiceContract.h"

#include <QTimer>

namespace tarvelock {

StatusTransitions::StatusTransitions(SimulatorBus& bus, ProfileStore& store,
                                     const SimulatorBehaviour& behaviour)
    : m_bus(bus)
    , m_store(store)
    , m_behaviour(behaviour)
{
}

void StatusTransitions::set(Profile& profile, VPNStatus status)
{
    if (profile.status == status)
        return;
    profile.status = status;
    m_bus.signal(TunnelServiceContract::tunnelInterface, QStringLiteral("StatusChanged"),
                 {profile.id, uint(status)});
}

void StatusTransitions::restart(Profile& profile, VPNStatus status)
{
    ++profile.generation;
    set(profile, status);
}

void StatusTransitions::connectLater(const Profile& profile)
{
    later(m_behaviour.connectDelayMs, profile, [this](Profile& p) { set(p, VPNStatus::connected); });
}

void StatusTransitions::disconnectLater(const Profile& profile)
{
    later(m_behaviour.stopDelayMs, profile, [this](Profile& p) { set(p, VPNStatus::disconnected); });
}

// set() leaves the generation alone, so the nested step is still current: by default disconnecting
// comes after 150 ms and disconnected after 200.
void StatusTransitions::stopLater(const Profile& profile)
{
    later(m_behaviour.connectDelayMs, profile, [this](Profile& p) {
        set(p, VPNStatus::disconnecting);
        disconnectLater(p);
    });
}

// Keeps the id, not the reference, since the profile may move or be removed meanwhile. If Start
// made generation 1 and Stop 2, the connect step holding 1 does nothing.
void StatusTransitions::later(int milliseconds, const Profile& profile, std::function<void(Profile&)> step)
{
    QTimer::singleShot(milliseconds, this, [this, id = profile.id, generation = profile.generation, step] {
        auto* candidate = m_store.find(id);
        if (candidate && candidate->generation == generation)
            step(*candidate);
    });
}

} // namespace tarvelock
