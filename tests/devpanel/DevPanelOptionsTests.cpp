/*
 * Checks how the development Panel's command line becomes a DevPanelOptions value. Both tests go
 * through parse(), which hands a list of arguments to fromArguments() and gets back the options
 * and an error text. An empty error text means the command line was accepted, so it is looked at
 * before any field is trusted.
 */
#include "tools/devpanel/DevPanelOptions.h"

#include <gtest/gtest.h>

namespace tarvelock::devpanel {
namespace {

using Operation = DevPanelOptions::Operation;

// Puts a program name in front, as a real argument list has one, so the tests can list just the
// flags.
DevPanelOptions parse(QStringList arguments, QString* error)
{
    arguments.prepend(QStringLiteral("tarvelock-devpanel"));
    return DevPanelOptions::fromArguments(arguments, error);
}

// The first command line gives values that differ from the defaults checked further down, so a
// flag that was ignored would show.
TEST(DevPanelOptionsTest, FlagsSetTheirFields)
{
    QString error;
    const DevPanelOptions options = parse({"--port",
                                           "8123",
                                           "--interval",
                                           "1",
                                           "--expires-in",
                                           "3",
                                           "--auto-approve",
                                           "--approve-after",
                                           "2",
                                           "--delay-ms",
                                           "250",
                                           "--fault",
                                           "slow-down-storm",
                                           "--fault-on",
                                           "token,remove",
                                           "--no-panel-url",
                                           "--max-body-bytes",
                                           "4096",
                                           "--max-events",
                                           "7"},
                                          &error);
    ASSERT_TRUE(error.isEmpty()) << qPrintable(error);
    EXPECT_EQ(options.port, 8123);
    EXPECT_EQ(options.intervalSeconds, 1);
    EXPECT_EQ(options.expiresInSeconds, 3);
    EXPECT_EQ(options.approval, DevPanelOptions::Approval::autoApprove);
    EXPECT_EQ(options.approveAfterSeconds, 2);
    EXPECT_EQ(options.delayMilliseconds, 250);
    EXPECT_EQ(options.fault, DevPanelOptions::Fault::slowDownStorm);
    // "token,remove" names two operations, so the sign-in start must be left out of the faults.
    EXPECT_FALSE(options.faultsApplyTo(Operation::startSignIn));
    EXPECT_TRUE(options.faultsApplyTo(Operation::pollToken));
    EXPECT_TRUE(options.faultsApplyTo(Operation::removeDevice));
    EXPECT_FALSE(options.sendPanelURL);
    EXPECT_EQ(options.maxBodyBytes, 4096);
    EXPECT_EQ(options.maxEvents, 7);

    // The flags left out here show the defaults: port 0, an interval of 5 seconds, and faults that
    // reach the sign-in start when no --fault-on narrows them. --no-expiry leaves the optional
    // empty instead of storing a zero.
    const DevPanelOptions defaults = parse({"--no-expiry", "--auto-deny"}, &error);
    ASSERT_TRUE(error.isEmpty()) << qPrintable(error);
    EXPECT_EQ(defaults.port, 0);
    EXPECT_EQ(defaults.intervalSeconds, 5);
    EXPECT_FALSE(defaults.expiresInSeconds.has_value());
    EXPECT_EQ(defaults.approval, DevPanelOptions::Approval::autoDeny);
    EXPECT_TRUE(defaults.faultsApplyTo(Operation::startSignIn));
}

TEST(DevPanelOptionsTest, BadCommandLinesAreRefused)
{
    // Each entry breaks one rule. 70000 is above 65535, the highest port number, and
    // "start,everything" shows that one unknown name spoils the list even after a known one.
    const struct {
        const char* name;
        QStringList arguments;
    } cases[] = {
        {"both automatic modes", {"--auto-approve", "--auto-deny"}},
        {"unknown fault", {"--fault", "meltdown"}},
        {"unknown operation", {"--fault-on", "start,everything"}},
        {"interval zero", {"--interval", "0"}},
        {"port too large", {"--port", "70000"}},
        {"negative delay", {"--delay-ms", "-5"}},
        {"fault status not HTTP", {"--fault-status", "42"}},
        {"no events kept", {"--max-events", "0"}},
        {"negative body limit", {"--max-body-bytes", "-1"}},
        {"unknown flag", {"--frobnicate"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Declared inside the loop so that an error from one case cannot make the next one pass.
        QString error;
        parse(c.arguments, &error);
        // Only the presence of an error is checked, so its wording can change freely.
        EXPECT_FALSE(error.isEmpty());
    }
}

} // namespace
} // namespace tarvelock::devpanel
