/*
 * Runs a whole sign-in against a DevPanelServer inside the test, over the curl session. LocalPanel
 * starts the server and builds the client on its base URL; signIn then starts the sign-in and
 * hands the poller a request, a sleep and a clock. The server and the poller read the same now, so
 * the waits take no real time. The tests check the outcome, the number of polls and the removal of
 * the device.
 */
#include "tests/panel/PanelPrinters.h"
#include "tests/panel/TaskResult.h"

#include "TarvelockKit/Panel/PanelClient.h"
#include "TarvelockKit/Panel/PanelProblem.h"
#include "TarvelockKit/Panel/SignInPoller.h"
#include "TarvelockKit/Panel/URLSessionTransport.h"
#include "platform/linux/http/CurlHttpSession.h"
#include "tools/devpanel/DevPanelServer.h"

#include <gtest/gtest.h>

using namespace tarvelock;
using namespace tarvelock::test;
using devpanel::DevPanelOptions;
using devpanel::DevPanelServer;

namespace {

// The client over the real HTTP stack against the local Panel, both on one clock that only the
// poller's instant sleep moves.
struct LocalPanel {
    // The server's clock callback captures this, so the object must stay where it was built.
    explicit LocalPanel(DevPanelOptions::Approval approval)
    {
        DevPanelOptions options;
        options.intervalSeconds = 2;
        options.expiresInSeconds = 60;
        options.approval = approval;
        options.approveAfterSeconds = 5;
        options.quiet = true;
        server = std::make_unique<DevPanelServer>(options, [this] { return now; });
        EXPECT_TRUE(server->listen());
        client.emplace(QUrl(server->baseURL() + QStringLiteral("/")),
                       std::make_shared<URLSessionTransport>(CurlHttpSession::shared()));
    }

    // The early return leaves the result empty when the start fails, so callers must check value
    // before reading it.
    TaskResult<SignInOutcome> signIn()
    {
        const auto started = runTask(client->startSignIn(
            DeviceInfo(QStringLiteral("Test computer"), QStringLiteral("macos"), QStringLiteral("1.0")), {}));
        EXPECT_TRUE(started.value);
        if (!started.value)
            return {};
        EXPECT_EQ(started.value->interval, 2);
        EXPECT_TRUE(started.value->expiresAt);
        const auto panel = *client;
        auto request = [panel](QString code, CancelToken token) {
            return panel.pollToken(std::move(code), token);
        };
        // Cancellation is checked before the clock moves, so a cancelled wait leaves now
        // unchanged. A wait of 2 seconds adds 2000 ms.
        auto sleep = [this](double seconds, CancelToken token) -> QCoro::Task<> {
            token.throwIfCancelled();
            now = now.addMSecs(qint64(seconds * 1000));
            co_return;
        };
        return runTask(SignInPoller::run(*started.value, request, sleep, [this] { return now; }, {}));
    }

    // Declared before the server so that it is destroyed after it, since the server's callback
    // reads it.
    QDateTime now = QDateTime::currentDateTimeUtc();
    std::unique_ptr<DevPanelServer> server;
    std::optional<PanelClient> client;
};

} // namespace

TEST(LocalPanel, SignsInPollsAndRemovesTheDevice)
{
    LocalPanel panel(DevPanelOptions::Approval::autoApprove);
    const auto outcome = panel.signIn();
    ASSERT_TRUE(outcome.value);
    ASSERT_EQ(outcome.value->kind(), SignInOutcome::Kind::approved);
    // With an interval of 2 and approval after 5 seconds, the polls fall at 2, 4 and 6, and the
    // third is the first to see the approval.
    EXPECT_EQ(panel.server->requestCount(DevPanelServer::Operation::pollToken), 3);
    const auto token = outcome.value->credentials()->deviceToken;

    EXPECT_FALSE(runTask(panel.client->removeDevice(token, {})).error);
    // The same token is sent again: the first removal must have ended it, and the refusal must be
    // an answer from the Panel, not another kind of error.
    const auto again = runTask(panel.client->removeDevice(token, {}));
    const auto problem = again.errorAs<PanelProblem>();
    ASSERT_TRUE(problem);
    EXPECT_GE(problem->status(), 400);
}

TEST(LocalPanel, ADeniedSignInEndsDenied)
{
    LocalPanel panel(DevPanelOptions::Approval::autoDeny);
    const auto outcome = panel.signIn();
    ASSERT_TRUE(outcome.value);
    EXPECT_EQ(*outcome.value, SignInOutcome::denied());
}
