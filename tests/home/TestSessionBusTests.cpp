/*
 * Runs a shell command under a session bus, lets it start a bus service and freeze it with
 * SIGSTOP, and checks that the frozen process is gone after the session ends. It does so once with
 * the command returning and once with the whole process tree killed. The script prints the frozen
 * pid as its first line, and the test follows the process by that number.
 */
#include "tests/support/ProcessState.h"
#include "tests/support/WaitUntil.h"

#include <QDir>
#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>

#include <csignal>

using tarvelock::test::lives;
using tarvelock::test::waitUntil;

namespace {

// Starts the simulator through the bus, freezes it as the tunnel tests do and says which
// process it is; then ends, or waits to be killed.
const char* const freezeTheSimulator = R"(
dbus-send --session --print-reply --dest=world.orvane.tarvelock.tunnel /world/orvane/tarvelock/tunnel \
    world.orvane.tarvelock.tunnel.Simulator.Journal >/dev/null
pid=$(dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
    org.freedesktop.DBus.GetConnectionUnixProcessID string:world.orvane.tarvelock.tunnel |
    awk '/uint32/ { print $2 }')
kill -STOP "$pid"
echo "$pid"
[ "$1" = end ] || exec sleep 600
)";

// The processes below `root`, deepest last, as CTest finds them when a test runs out of time.
QList<pid_t> below(pid_t root)
{
    QList<pid_t> found{root};
    // The list grows while it is walked, so the loop goes by index: appending may move the
    // elements.
    for (qsizetype i = 0; i < found.size(); ++i) {
        for (const auto& entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
            bool number = false;
            const pid_t pid = entry.toInt(&number);
            if (!number)
                continue;
            QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
            if (!stat.open(QIODevice::ReadOnly))
                continue;
            // The name in parentheses may itself hold spaces or parentheses, so fields are counted
            // after the last one: "42 (a b) S 7" gives "S", then parent 7.
            const QByteArray line = stat.readAll();
            const auto fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
            if (fields.size() > 1 && fields.at(1).toInt() == found.at(i))
                found.append(pid);
        }
    }
    return found;
}

// A frozen process that outlives the test is ended by the test itself.
struct Frozen {
    pid_t pid = 0;
    ~Frozen()
    {
        // A pid of 0 would make kill signal the test's own process group.
        if (pid > 0 && lives(pid))
            ::kill(pid, SIGKILL);
    }
};

TEST(TestSessionBus, WhatTheBusStartedEndsWithTheSessionHoweverItEnds)
{
    struct Row {
        const char* name;
        bool killed;
    };
    const Row rows[] = {{"the command ends", false}, {"the whole session is killed, as at a time-out", true}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        QProcess session;
        session.start(QStringLiteral(TARVELOCK_WITH_SESSION_BUS),
                      {QStringLiteral("--services"), QStringLiteral(TARVELOCK_SESSION_SERVICES),
                       QStringLiteral("--"), QStringLiteral("sh"), QStringLiteral("-c"),
                       QString::fromUtf8(freezeTheSimulator), QStringLiteral("freeze"),
                       row.killed ? QStringLiteral("wait") : QStringLiteral("end")});
        Frozen frozen;
        // An early exit ends the wait too; the pid then reads as 0 and the next assertion shows
        // the error output.
        ASSERT_TRUE(waitUntil(
            [&] { return session.canReadLine() || session.state() == QProcess::NotRunning; }, 20000));
        frozen.pid = session.readLine().trimmed().toInt();
        ASSERT_GT(frozen.pid, 0) << session.readAllStandardError().toStdString();
        ASSERT_TRUE(lives(frozen.pid));
        if (row.killed) {
            // The list is complete before the first kill, since orphans get a new parent and could
            // no longer be found.
            for (const auto pid : below(pid_t(session.processId())))
                ::kill(pid, SIGKILL);
        }
        ASSERT_TRUE(waitUntil([&] { return session.state() == QProcess::NotRunning; }, 20000));
        EXPECT_TRUE(waitUntil([&] { return !lives(frozen.pid); }, 10000))
            << "the frozen simulator " << frozen.pid << " outlived its session";
    }
}

} // namespace
