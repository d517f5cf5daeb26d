/*
 * Declares a manager that holds its own id and session but shares the store, where saved profiles
 * and forced errors live.
 */
#pragma once

#include "platform/TunnelProviderManager.h"

#include <memory>

namespace tarvelock {

class FakeVPNPreferences;
class FakeTunnelProviderSession;

// A manager over FakeVPNPreferences; a new one gets its id when first saved.
class FakeTunnelProviderManager final : public TunnelProviderManager {
public:
    FakeTunnelProviderManager(FakeVPNPreferences& store, QString id,
                              std::shared_ptr<FakeTunnelProviderSession> session);

    QCoro::Task<> saveToPreferences() override;
    QCoro::Task<> loadFromPreferences() override;
    QCoro::Task<> removeFromPreferences() override;
    std::shared_ptr<VPNConnection> connection() override;

    const QString& id() const { return m_id; }

private:
    friend class FakeVPNPreferences;
    // A plain reference, so the store must outlive the manager and any of its operations still
    // waiting.
    FakeVPNPreferences& m_store;
    // Empty until the first save if the manager was made without an id.
    QString m_id;
    std::shared_ptr<FakeTunnelProviderSession> m_session;
};

} // namespace tarvelock
