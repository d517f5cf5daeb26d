/*
 * Keeps VPN profiles in a vector and their sessions in a hash keyed by profile id, and gives out
 * managers that work on both. Each load builds new managers from the stored fields but takes their
 * sessions from the hash, so two loads of one profile share one session. A profile gets its id in
 * store(), which addProfile() uses too.
 */
#include "platform/fake/FakeVPNPreferences.h"

#include "platform/fake/FakeTunnelProviderManager.h"
#include "platform/fake/FakeVPNStatusNotificationCenter.h"

#include "TarvelockCore/Sleep.h"

#include <algorithm>

namespace tarvelock {

FakeVPNPreferences::FakeVPNPreferences(FakeVPNStatusNotificationCenter& center)
    : m_center(center)
{
}

QCoro::Task<std::vector<std::shared_ptr<TunnelProviderManager>>> FakeVPNPreferences::loadAllFromPreferences()
{
    calls.append(QStringLiteral("loadAll"));
    // The wait comes before the error check and the reading of profiles, so what a test changes
    // meanwhile counts.
    co_await answerLater();
    if (loadAllError)
        throw *loadAllError;
    std::vector<std::shared_ptr<TunnelProviderManager>> managers;
    for (const auto& stored : profiles) {
        auto manager = std::make_shared<FakeTunnelProviderManager>(*this, stored.id, session(stored.id));
        manager->setProtocolConfiguration(stored.protocol);
        manager->setLocalizedDescription(stored.localizedDescription);
        manager->setEnabled(stored.enabled);
        managers.push_back(manager);
    }
    co_return managers;
}

QCoro::Task<> FakeVPNPreferences::answerLater() const
{
    // The cast keeps the fraction: 250 ms becomes 0.25, where whole-number division would give 0.
    if (answerDelayMs > 0)
        co_await sleepFor(double(answerDelayMs) / 1000, CancelToken());
}

std::shared_ptr<TunnelProviderManager> FakeVPNPreferences::makeManager()
{
    // The empty id means not stored yet. The session stays out of m_sessions until adopt() files
    // it under an id.
    return std::make_shared<FakeTunnelProviderManager>(*this, QString(),
                                                       std::make_shared<FakeTunnelProviderSession>(m_center));
}

QString FakeVPNPreferences::addProfile(std::optional<VPNProtocol> protocol, QString description, bool enabled)
{
    return store(QString(),
                 FakeStoredProfile{QString(), std::move(protocol), std::move(description), enabled});
}

const FakeStoredProfile* FakeVPNPreferences::profile(const QString& id) const
{
    const auto found =
        std::find_if(profiles.begin(), profiles.end(), [&](const auto& p) { return p.id == id; });
    // The pointer leads into the vector, so it must not be kept across a store() that appends.
    return found == profiles.end() ? nullptr : &*found;
}

std::shared_ptr<FakeTunnelProviderSession> FakeVPNPreferences::session(const QString& id)
{
    // An id met for the first time gets a null entry here, filled at once, even when no profile
    // has that id.
    auto& session = m_sessions[id];
    if (!session)
        session = std::make_shared<FakeTunnelProviderSession>(m_center);
    return session;
}

QString FakeVPNPreferences::store(const QString& id, const FakeStoredProfile& profile)
{
    auto stored = profile;
    for (auto& existing : profiles) {
        // An empty id never matches and so adds a profile. An id that is not found also ends up
        // under a new one, such as "profile-1", so the caller must use the id returned.
        if (!id.isEmpty() && existing.id == id) {
            stored.id = id;
            existing = stored;
            return id;
        }
    }
    stored.id = QStringLiteral("profile-%1").arg(m_nextID++);
    profiles.push_back(stored);
    return stored.id;
}

void FakeVPNPreferences::adopt(const QString& id, std::shared_ptr<FakeTunnelProviderSession> session)
{
    // The first session under an id stays, since others may already hold it.
    if (!m_sessions.contains(id))
        m_sessions.insert(id, std::move(session));
}

} // namespace tarvelock
