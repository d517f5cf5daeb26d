#pragma once

#include "ProfileStore.h"

#include <QObject>

#include <functional>

namespace tarvelock {

class SimulatorBus;
struct SimulatorBehaviour;

// A profile's status as the provider plays it: every change is signalled, and the steps that
// follow a start or a stop come after the configured delays unless a newer start or stop came
// first.
class StatusTransitions : public QObject {
public:
    using Profile = ProfileStore::Profile;

    StatusTransitions(SimulatorBus& bus, ProfileStore& store, const SimulatorBehaviour& behaviour);

    void set(Profile& profile, VPNStatus status);
    // Sets a status that drops every step planned before it.
    void restart(Profile& profile, VPNStatus status);
    void connectLater(const Profile& profile);
    void disconnectLater(const Profile& profile);
    // After the connect delay the provider stops by itself, as it does once signed out.
    void stopLater(const Profile& profile);

private:
    void later(int milliseconds, const Profile& profile, std::function<void(Profile&)> step);

    SimulatorBus& m_bus;
    ProfileStore& m_store;
    const SimulatorBehaviour& m_behaviour;
};

} // namespace tarvelock
