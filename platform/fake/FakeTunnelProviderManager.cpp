/*
 * Moves a profile's settings between the manager's local copy and the shared fake store. Each
 * operation records its call, waits for the store's answerLater(), then throws the error the test
 * has set or does its work. Because the record comes first, failed calls are listed too.
 */
#include "platform/fake/FakeTunnelProviderManager.h"

#include "platform/fake/FakeVPNPreferences.h"

#include <algorithm>

namespace tarvelock {

namespace {

Error missingProfile()
{
    return Error(QStringLiteral("NEVPNErrorDomain"), 1, QStringLiteral("The VPN configuration is invalid."));
}

} // namespace

FakeTunnelProviderManager::FakeTunnelProviderManager(FakeVPNPreferences& store, QString id,
                                                     std::shared_ptr<FakeTunnelProviderSession> session)
    : m_store(store)
    , m_id(std::move(id))
    , m_session(std::move(session))
{
}

QCoro::Task<> FakeTunnelProviderManager::saveToPreferences()
{
    // An empty id marks a profile not yet saved, recorded as "save new"; one with the id "a" gives
    // "save a".
    m_store.calls.append(QStringLiteral("save %1").arg(m_id.isEmpty() ? QStringLiteral("new") : m_id));
    co_await m_store.answerLater();
    // Read after the wait, so an error set while the call is pending still takes effect.
    if (m_store.saveError)
        throw *m_store.saveError;
    // The id the store returns is kept, so later loads and removals find this profile.
    m_id = m_store.store(
        m_id, FakeStoredProfile{m_id, protocolConfiguration(), localizedDescription(), isEnabled()});
    m_store.adopt(m_id, m_session);
    co_return;
}

QCoro::Task<> FakeTunnelProviderManager::loadFromPreferences()
{
    m_store.calls.append(QStringLiteral("load %1").arg(m_id));
    co_await m_store.answerLater();
    if (m_store.loadError)
        throw *m_store.loadError;
    const auto* stored = m_store.profile(m_id);
    // Thrown before any setter runs, so a failed load leaves the local settings unchanged.
    if (!stored)
        throw missingProfile();
    setProtocolConfiguration(stored->protocol);
    setLocalizedDescription(stored->localizedDescription);
    setEnabled(stored->enabled);
    co_return;
}

QCoro::Task<> FakeTunnelProviderManager::removeFromPreferences()
{
    m_store.calls.append(QStringLiteral("remove %1").arg(m_id));
    co_await m_store.answerLater();
    if (m_store.removeError)
        throw *m_store.removeError;
    auto& profiles = m_store.profiles;
    const auto before = profiles.size();
    profiles.erase(
        std::remove_if(profiles.begin(), profiles.end(), [&](const auto& p) { return p.id == m_id; }),
        profiles.end());
    // An unchanged count means no profile had this id, as when it was removed before.
    if (profiles.size() == before)
        throw missingProfile();
    co_return;
}

std::shared_ptr<VPNConnection> FakeTunnelProviderManager::connection()
{
    return m_session;
}

} // namespace tarvelock
