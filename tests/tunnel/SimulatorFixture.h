#pragma once

#include "TarvelockApp/TunnelController/TunnelController.h"

#include "platform/linux/DBusSystemExtensionManager.h"
#include "platform/linux/DBusVPNPreferences.h"
#include "platform/linux/DBusVPNStatusNotificationCenter.h"
#include "platform/linux/TunnelServiceBus.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QTemporaryDir>
#include <QVariantMap>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace tarvelock::test {

// The simulator is a separate process that the bus starts on demand; give it time.
bool waitLong(const std::function<bool()>& condition, int milliseconds = 10000);

QDBusConnection bus();
bool simulatorRuns();
// Starts the simulator now, with the bus's patience, so that a client with short time-outs
// does not pay for the start of the process.
void startSimulator();
void killSimulator();
// Stops and continues the simulator's process, as a debugger or an overloaded machine would.
// Every process frozen is continued by the fixture's TearDown, or when the test program exits,
// however the test ended; one killed with everything else at a time-out is ended by the test's
// session bus.
void freezeSimulator();
void thawSimulator();
// What became of the process frozen last and of the service since, for a failure's message.
std::string serviceSinceTheFreeze();

// A call of the test's own, not the client's: it may wait as long as a start of the service takes.
QDBusMessage callService(const QString& interface, const QString& method, const QVariantList& arguments = {});
void configure(const QString& key, const QString& value);
// The profiles as the service lists them.
QList<QVariantMap> listedProfiles();
// What the provider was asked so far ("start", "start sign_out", "stop", "command NAME").
QStringList journal();

// The client's side of the tunnel, over the real bus.
struct Client {
    explicit Client(double sendTimeout = 10, QString version = QStringLiteral("1.0"),
                    TunnelServiceTimeouts timeouts = TunnelServiceTimeouts{.messageMs = 5000});

    DBusVPNStatusNotificationCenter center;
    DBusVPNPreferences preferences;
    DBusSystemExtensionManager extensions;
    TunnelController controller;
    QList<VPNStatus> statuses;
};

// Each test, and each SetUp again, gets a simulator with empty state, started by the bus on
// first use.
class SimulatorTest : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    std::unique_ptr<QTemporaryDir> state;
};

} // namespace tarvelock::test
