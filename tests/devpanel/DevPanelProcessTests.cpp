/*
 * Runs the development Panel as a real child process, to check what in-process tests can't: its
 * printed URL, its exit code, its output and its lifetime. The tests start the binary named by
 * TARVELOCK_DEVPANEL_PATH, using port 0 where it has to listen, and learn the address from
 * standard output. Time is real here, so waits for the process are bounded by deadlines of several
 * seconds.
 */
#include "PanelClientFixture.h"

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QJsonDocument>
#include <QProcess>
#include <QRegularExpression>
#include <QTimer>

#include "tests/support/WaitUntil.h"

#include <QFile>

#include <gtest/gtest.h>

#include <signal.h>

namespace tarvelock::devpanel {
namespace {

// Lets the event loop run for a while: the protocol itself asks the device to wait an
// interval between polls.
void waitFor(int milliseconds)
{
    // A nested event loop, unlike a plain sleep, keeps sockets and timers of this thread working
    // during the wait.
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

TEST(DevPanelProcessTest, PrintsItsURLAndSignsInWithoutPrintingSecrets)
{
    QProcess panel;
    panel.start(QStringLiteral(TARVELOCK_DEVPANEL_PATH),
                {QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--interval"),
                 QStringLiteral("1"), QStringLiteral("--auto-approve")});
    ASSERT_TRUE(panel.waitForStarted(10'000));
    // One deadline covers the whole wait for a full line. A single waitForReadyRead() could return
    // with just part of the URL.
    QDeadlineTimer deadline(10'000);
    while (!panel.canReadLine() && !deadline.hasExpired())
        panel.waitForReadyRead(int(deadline.remainingTime()));
    const QString baseURL = QString::fromUtf8(panel.readLine()).trimmed();
    // The port must start with a nonzero digit, so a Panel that printed the requested port 0
    // instead of the one it got would fail here.
    ASSERT_TRUE(
        QRegularExpression(QStringLiteral("^http://127\\.0\\.0\\.1:[1-9][0-9]*$")).match(baseURL).hasMatch())
        << qPrintable(baseURL);

    QNetworkAccessManager network;
    const HttpReply start = sendRequest(network, "POST", baseURL + QStringLiteral("/api/v1/device-sign-ins"),
                                        R"({"name":"Process Mac","os":"macos","app_version":"1"})");
    ASSERT_EQ(start.status, 200) << start.body.constData();
    const QString deviceCode = start.json()[QLatin1String("device_code")].toString();
    const QByteArray pollBody = QJsonDocument(QJsonObject{{"device_code", deviceCode}}).toJson();

    HttpReply credentials;
    // Polls as a device would: it waits first, then asks. The interval starts at 1 second, and a
    // slow_down answer raises it by 5, to 6 seconds, to match what the Panel then expects.
    QDeadlineTimer signInDeadline(20'000);
    int interval = start.json()[QLatin1String("interval")].toInt();
    while (credentials.status != 200 && !signInDeadline.hasExpired()) {
        waitFor(interval * 1000);
        credentials =
            sendRequest(network, "POST", baseURL + QStringLiteral("/api/v1/device-sign-ins/token"), pollBody);
        if (credentials.problemCode() == QLatin1String("slow_down"))
            interval += 5;
    }
    // Reports the last answer if the deadline passed without credentials.
    ASSERT_EQ(credentials.status, 200) << credentials.body.constData();
    const QString token = credentials.json()[QLatin1String("device_token")].toString();
    const QString authKey = credentials.json()[QLatin1String("auth_key")].toString();
    EXPECT_EQ(credentials.json()[QLatin1String("panel_url")].toString(), baseURL);
    EXPECT_EQ(sendRequest(network, "DELETE", baseURL + QStringLiteral("/api/v1/engine/device"), {},
                          {{"Authorization", "Bearer " + token.toUtf8()}})
                  .status,
              204);

    // Output is read after the process has ended, so lines written during shutdown are checked
    // too.
    panel.terminate();
    ASSERT_TRUE(panel.waitForFinished(10'000));
    const QString output = QString::fromUtf8(panel.readAllStandardOutput() + panel.readAllStandardError());
    // Without this, a Panel that logged nothing at all would pass the checks for secrets below.
    EXPECT_FALSE(output.isEmpty());
    EXPECT_FALSE(output.contains(deviceCode));
    EXPECT_FALSE(output.contains(token));
    EXPECT_FALSE(output.contains(authKey));
    EXPECT_FALSE(output.contains(baseURL + QLatin1Char('\n') + baseURL)) << "the URL line is printed once";
}

TEST(DevPanelProcessTest, RefusesABadCommandLine)
{
    QProcess panel;
    panel.start(QStringLiteral(TARVELOCK_DEVPANEL_PATH),
                {QStringLiteral("--fault"), QStringLiteral("meltdown")});
    ASSERT_TRUE(panel.waitForFinished(10'000));
    EXPECT_NE(panel.exitCode(), 0);
    // A caller that takes the first line of standard output as the URL must get nothing from a
    // failed start.
    EXPECT_TRUE(panel.readAllStandardOutput().isEmpty());
}

// Gone, or a zombie that its new parent has not reaped yet.
bool hasEnded(qint64 pid)
{
    // Linux keeps this file for a zombie until it is reaped, so a missing file alone would not
    // cover the case.
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return true;
    const QByteArray line = stat.readAll();
    // The process name stands in parentheses and may itself hold spaces or ')', so the search is
    // for the last one. In "123 (sh) Z 1" the state letter is two characters after it. An empty
    // read gives -1 and counts as ended.
    const qsizetype afterName = line.lastIndexOf(')');
    return afterName < 0 || line.mid(afterName + 2, 1) == "Z";
}

// A test that crashes leaves no Panel behind: the Panel ends with the process that started it,
// here a shell that is killed the way a crashing test dies.
TEST(DevPanelProcessTest, EndsWhenTheProcessThatStartedItDies)
{
    QProcess parent;
    // The argument after the script becomes $0, so the path needs no quoting of its own. The shell
    // starts the Panel in the background, prints its process id with `echo $!`, and then stays
    // alive in `wait`.
    parent.start(QStringLiteral("/bin/sh"),
                 {QStringLiteral("-c"), QStringLiteral("\"$0\" --port 0 --quiet & echo $!; wait"),
                  QStringLiteral(TARVELOCK_DEVPANEL_PATH)});
    ASSERT_TRUE(parent.waitForStarted(10'000));
    qint64 pid = 0;
    QString baseURL;
    // The process id and the URL come through the same pipe from two processes, in either order,
    // so lines are told apart by their prefix.
    const bool started = test::waitUntil(
        [&] {
            while (parent.canReadLine()) {
                const QString line = QString::fromUtf8(parent.readLine()).trimmed();
                if (line.startsWith(QLatin1String("http://")))
                    baseURL = line;
                else
                    pid = line.toLongLong();
            }
            return pid > 0 && !baseURL.isEmpty();
        },
        10'000);
    ASSERT_TRUE(started) << "the Panel did not start";

    // kill() sends SIGKILL, which the shell cannot catch, so it has no chance to stop its child.
    parent.kill();
    ASSERT_TRUE(parent.waitForFinished(10'000));
    const bool ended = test::waitUntil([&] { return hasEnded(pid); }, 10'000);
    // Cleans up after a failure, so the test itself leaves no Panel running. The result was stored
    // first, because asking again after the kill would give a different answer.
    if (!ended)
        ::kill(pid_t(pid), SIGKILL);
    EXPECT_TRUE(ended) << "the Panel outlived the process that started it";
}

} // namespace
} // namespace tarvelock::devpanel
