#pragma once

#include <QDBusMessage>
#include <QDBusServiceWatcher>
#include <QObject>

#include <vector>

namespace tarvelock {

class ProfileStore;
class SimulatorBus;
struct SimulatorBehaviour;

// The extension interface: activation requests, the replacement question when another version
// is installed, and the wait for approval. A request lives only as long as its caller's
// connection, and only that connection may answer for it.
class ActivationQuestions : public QObject {
public:
    ActivationQuestions(SimulatorBus& bus, ProfileStore& store, SimulatorBehaviour& behaviour);

    void handle(const QDBusMessage& message);
    // Allows the provider from now on and completes every request that waited for it.
    void approve();

private:
    struct Activation {
        QString request;
        QString version;
        // The connection that asked; only it may answer for the request.
        QString caller;
        bool waitsForApproval = false;
    };

    void keep(const Activation& activation);
    void callerLeft(const QString& caller);
    void proceedToApproval(Activation activation);
    void complete(const Activation& activation);
    void fail(const QString& request, const QString& error, const QString& text);

    SimulatorBus& m_bus;
    ProfileStore& m_store;
    SimulatorBehaviour& m_behaviour;
    std::vector<Activation> m_activations;
    // The connections with an activation pending, so that a request whose caller left the bus
    // is dropped.
    QDBusServiceWatcher m_callers;
};

} // namespace tarvelock
