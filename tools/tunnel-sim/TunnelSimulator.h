#pragma once

#include "SimulatedStatus.h"
#include "SimulatorBehaviour.h"

#include "platform/VPNStatus.h"
#include "platform/linux/TunnelServiceContract.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusServiceWatcher>
#include <QDBusUnixFileDescriptor>
#include <QDBusVirtualObject>
#include <QHash>
#include <QStringList>
#include <QVariantMap>

#include <functional>
#include <optional>
#include <vector>

namespace tarvelock {

// The reference tunnel service: keeps the profiles in its state directory, plays the
// provider's status transitions, answers commands with simulated engine status, and answers
// activation requests. It serves the interfaces of the tunnel service contract plus its own
// Simulator interface, and never logs start options or commands, which carry credentials.
class TunnelSimulator : public QDBusVirtualObject, private TunnelServiceContract {
    Q_OBJECT

public:
    TunnelSimulator(QDBusConnection bus, QString stateDirectory, SimulatedStatus status,
                    SimulatorBehaviour behaviour);

    // Loads the saved profiles, then takes the object path and the bus name.
    bool start(QString* problem);

    QString introspect(const QString& path) const override;
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override;

private:
    struct Profile {
        QString id;
        uint owner = 0;
        QVariantMap settings;
        VPNStatus status = VPNStatus::disconnected;
        // Bumped by every start and stop, so that a transition planned before is dropped.
        int generation = 0;
    };
    struct Activation {
        QString request;
        QString version;
        // The connection that asked; only it may answer for the request.
        QString caller;
        bool waitsForApproval = false;
    };

    void handleProfiles(const QDBusMessage& message);
    void handleTunnel(const QDBusMessage& message);
    void handleExtension(const QDBusMessage& message);
    void handleSimulator(const QDBusMessage& message);
    void handleCommand(const QDBusMessage& message, Profile& profile, const QByteArray& bytes);

    void reply(const QDBusMessage& message, const QVariantList& arguments = {});
    // `size`, when larger than the bytes, is the size of the file (for an oversized reply).
    void replyWithFile(const QDBusMessage& message, bool hasReply, const QByteArray& bytes,
                       qsizetype size = 0);
    void refuse(const QDBusMessage& message, const QString& name, const QString& text);
    std::optional<uint> callerUid(const QDBusMessage& message);
    Profile* ownedProfile(const QDBusMessage& message, const QString& id);
    QVariantMap describe(const Profile& profile) const;
    std::optional<QVariantMap> acceptedSettings(const QVariantMap& input) const;

    void setStatus(Profile& profile, VPNStatus status);
    void later(int milliseconds, const Profile& profile, std::function<void(Profile&)> step);
    void signal(const QString& interface, const QString& name, const QVariantList& arguments);

    void keepActivation(const Activation& activation);
    void callerLeft(const QString& caller);
    void proceedToApproval(Activation activation);
    void completeActivation(const Activation& activation);
    void failActivation(const QString& request, const QString& error, const QString& text);

    void load();
    void save() const;

    QDBusConnection m_bus;
    QString m_stateDirectory;
    SimulatedStatus m_status;
    SimulatorBehaviour m_behaviour;
    QString m_introspection;
    std::vector<Profile> m_profiles;
    int m_nextID = 1;
    QString m_installedVersion;
    std::vector<Activation> m_activations;
    QHash<QString, uint> m_uids;
    // The connections with an activation pending, so that a request whose caller left the bus
    // is dropped.
    QDBusServiceWatcher m_callers;
    // What the provider was asked, in order, for tests: "start", "start sign_out", "stop" and
    // "command NAME". Never an option's or a command's values.
    QStringList m_journal;
    // The memory file of the last answer sent in a file, and what it holds.
    QDBusUnixFileDescriptor m_sentFile;
    QByteArray m_sentBytes;
    bool m_sentHadReply = false;
};

} // namespace tarvelock
