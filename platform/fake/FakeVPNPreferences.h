#pragma once

#include "platform/VPNPreferences.h"
#include "platform/fake/FakeTunnelProviderSession.h"

#include "TarvelockCore/Error.h"

#include <QHash>
#include <QStringList>

#include <optional>
#include <vector>

namespace tarvelock {

class FakeVPNStatusNotificationCenter;

// One profile as the fake service stores it.
struct FakeStoredProfile {
    QString id;
    std::optional<VPNProtocol> protocol;
    QString localizedDescription;
    bool enabled = false;
};

// The profile store in memory. Every call is recorded in `calls` ("loadAll", "save ID",
// "load ID", "remove ID"), so tests can tell which profile was touched and whether the store
// was reached at all. Each stored profile has one session, shared by all its managers.
class FakeVPNPreferences final : public VPNPreferences {
public:
    explicit FakeVPNPreferences(FakeVPNStatusNotificationCenter& center);

    QCoro::Task<std::vector<std::shared_ptr<TunnelProviderManager>>> loadAllFromPreferences() override;
    std::shared_ptr<TunnelProviderManager> makeManager() override;

    // Adds a profile saved by someone else and gives its id.
    QString addProfile(std::optional<VPNProtocol> protocol, QString description = QStringLiteral("Other"),
                       bool enabled = true);
    const FakeStoredProfile* profile(const QString& id) const;
    std::shared_ptr<FakeTunnelProviderSession> session(const QString& id);

    std::vector<FakeStoredProfile> profiles;
    std::optional<Error> loadAllError;
    std::optional<Error> saveError;
    std::optional<Error> loadError;
    std::optional<Error> removeError;
    // When positive, every call answers this much later, as a service does, so that calls can
    // overlap; otherwise they answer at once.
    int answerDelayMs = 0;
    QStringList calls;

private:
    friend class FakeTunnelProviderManager;
    QCoro::Task<> answerLater() const;
    QString store(const QString& id, const FakeStoredProfile& profile);
    void adopt(const QString& id, std::shared_ptr<FakeTunnelProviderSession> session);

    FakeVPNStatusNotificationCenter& m_center;
    QHash<QString, std::shared_ptr<FakeTunnelProviderSession>> m_sessions;
    int m_nextID = 1;
};

} // namespace tarvelock
