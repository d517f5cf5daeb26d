#pragma once

#include "ActivationQuestions.h"
#include "EngineCommands.h"
#include "ProfileStore.h"
#include "SimulatedStatus.h"
#include "SimulatorBehaviour.h"
#include "SimulatorBus.h"
#include "StatusTransitions.h"

#include "platform/linux/TunnelServiceContract.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QStringList>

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
    using Profile = ProfileStore::Profile;

    void handleProfiles(const QDBusMessage& message);
    void handleTunnel(const QDBusMessage& message);
    void handleSimulator(const QDBusMessage& message);

    // The caller's profile of that id, or none once the call is refused.
    Profile* ownedProfile(const QDBusMessage& message, const QString& id);

    SimulatedStatus m_status;
    SimulatorBehaviour m_behaviour;
    QString m_introspection;
    // What the provider was asked, in order, for tests: "start", "start sign_out", "stop" and
    // "command NAME". Never an option's or a command's values.
    QStringList m_journal;
    SimulatorBus m_bus;
    ProfileStore m_store;
    StatusTransitions m_transitions;
    ActivationQuestions m_activations;
    EngineCommands m_commands;
};

} // namespace tarvelock
