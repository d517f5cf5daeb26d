#pragma once

#include <QDBusMessage>
#include <QObject>
#include <QStringList>

namespace tarvelock {

class SimulatedStatus;
class SimulatorBus;
struct SimulatorBehaviour;

// The commands a running tunnel's engine answers ("status", "allow_incoming", "sign_out",
// "token"), each written to the journal by its name only: the other keys may carry credentials.
class EngineCommands : public QObject {
public:
    EngineCommands(SimulatorBus& bus, SimulatedStatus& status, const SimulatorBehaviour& behaviour,
                   QStringList& journal);

    void handle(const QDBusMessage& message, const QByteArray& bytes);

private:
    SimulatorBus& m_bus;
    SimulatedStatus& m_status;
    const SimulatorBehaviour& m_behaviour;
    QStringList& m_journal;
};

} // namespace tarvelock
