/*
 * Runs SignInPoller through scripted answers on simulated time and compares when it asked, how
 * long it waited and how it ended. Harness hands the poller three callables that share one clock:
 * sleep moves it forward, request notes its time and takes the next scripted answer, and now reads
 * it as a date. The poller waits before its first request, so an interval of 2 puts requests at 2,
 * 4 and 6 seconds. No real time passes, and the script must be set before run() starts.
 */
#include "tests/panel/PanelPrinters.h"
#include "tests/panel/TaskResult.h"

#include "TarvelockCore/CancellationError.h"
#include "TarvelockCore/DecodingError.h"
#include "TarvelockCore/URLError.h"
#include "TarvelockKit/Panel/PanelProblem.h"
#include "TarvelockKit/Panel/SignInPoller.h"

#include <QTimeZone>

#include <gtest/gtest.h>

#include <deque>
#include <stdexcept>

using namespace tarvelock;
using namespace tarvelock::test;

namespace {

// The zero of the simulated clock. Deadlines and now() are both offsets from it, so the date
// itself has no influence on a result.
const QDateTime epoch(QDate(2030, 1, 1), QTime(0, 0), QTimeZone::utc());

// Only the ID varies, which is enough to show that the outcome holds the credentials of the very
// answer that approved.
DeviceCredentials credentials(const char* id)
{
    return DeviceCredentials{QString::fromLatin1(id), QStringLiteral("https://coord.example"),
                             QStringLiteral("test-auth-key"), QStringLiteral("test-device-token"),
                             std::nullopt};
}

// One scripted answer of the token request.
struct Answer {
    enum class Kind { approve, problem, transportFailure, undecodable, cancelWhileInFlight } kind;
    QString code;
    const char* id = "";

    static Answer approve(const char* id) { return {Kind::approve, {}, id}; }
    static Answer problem(const char* code) { return {Kind::problem, QString::fromLatin1(code)}; }
    static Answer transportFailure() { return {Kind::transportFailure, {}}; }
    static Answer undecodable() { return {Kind::undecodable, {}}; }
    static Answer cancelWhileInFlight() { return {Kind::cancelWhileInFlight, {}}; }
};

// A clock that only the instant sleep moves, and a token request that notes when it was made.
struct Harness {
    static constexpr std::size_t longestRun = 1000;

    // Seconds since epoch.
    double elapsed = 0;
    std::deque<Answer> script;
    std::vector<double> requestTimes;
    std::vector<double> waits;
    // Counted from 1: a value of 2 cuts the second wait short.
    std::optional<std::size_t> cancelOnWait;
    CancelSource source;

    // The callables capture this, so the harness must outlive the returned task; the tests run it
    // to its end while the harness is in scope. The interval goes in unchanged, so that the poller
    // itself has to deal with 0 and negative values.
    QCoro::Task<SignInOutcome> run(qint64 interval, std::optional<double> expiresAfter)
    {
        SignInStart start{QStringLiteral("dc-1"), QStringLiteral("UC"), QStringLiteral("https://p.example/a"),
                          std::nullopt, interval};
        if (expiresAfter)
            start.expiresAt = epoch.addMSecs(qint64(*expiresAfter * 1000));
        auto request = [this](QString deviceCode, CancelToken) -> QCoro::Task<DeviceCredentials> {
            EXPECT_EQ(deviceCode, QStringLiteral("dc-1"));
            // Noted before the answer is chosen, so requests that fail or are cancelled count as
            // well.
            requestTimes.push_back(elapsed);
            if (script.empty())
                throw URLError(URLError::Code::notConnectedToInternet);
            // A copy, because pop_front() destroys the element.
            const Answer next = script.front();
            script.pop_front();
            switch (next.kind) {
            case Answer::Kind::approve:
                co_return credentials(next.id);
            case Answer::Kind::problem:
                throw PanelProblem(400, next.code, QStringLiteral("Title"), QStringLiteral("Detail"));
            case Answer::Kind::transportFailure:
                throw URLError(URLError::Code::timedOut);
            case Answer::Kind::undecodable:
                throw DecodingError(DecodingError::Kind::keyNotFound, {}, QStringLiteral("No value"));
            case Answer::Kind::cancelWhileInFlight:
                // Cancels first and then fails as an interrupted transfer would. The poller must
                // report the cancellation and not take this URLError for one more network failure
                // to poll through.
                source.cancel();
                throw URLError(URLError::Code::cancelled);
            }
            throw std::logic_error("unreachable");
        };
        auto sleep = [this](double seconds, CancelToken token) -> QCoro::Task<> {
            token.throwIfCancelled();
            // The sleep is instant, so a run that never ends would hang the test here; it is
            // ended instead, and fails its case.
            if (waits.size() >= longestRun)
                throw std::runtime_error("the run did not end");
            // Recorded before the cancellation check, so a wait that is cut short is listed
            // although the clock does not move for it.
            waits.push_back(seconds);
            if (cancelOnWait && waits.size() == *cancelOnWait) {
                source.cancel();
                throw CancellationError();
            }
            elapsed += seconds;
            // Makes the lambda a coroutine; with throw statements alone it would be an ordinary
            // function that returns no task.
            co_return;
        };
        auto now = [this] { return epoch.addMSecs(qint64(elapsed * 1000)); };
        return SignInPoller::run(start, request, sleep, now, source.token());
    }
};

} // namespace

TEST(SignInPoller, FollowsThePanelsPace)
{
    enum class End { approved, expired, denied, problem, cancelled };
    struct Case {
        const char* name;
        qint64 interval;
        std::optional<double> expiresAfter;
        std::vector<Answer> answers;
        // Expected seconds since the start at which requests were made, failed ones included.
        std::vector<double> requestTimes;
        End end;
        std::optional<std::size_t> cancelOnWait = std::nullopt;
    };
    // Each slow_down lengthens the waits that follow: 5, then 10, then 15 seconds, which puts the
    // requests at 5, 15 and 30. Network and decoding failures leave the interval alone, hence 3,
    // 6, 9 and 12. With a deadline at 7, the request at 5 is the last, as the next would fall at
    // 10.
    const Case cases[] = {
        {"pending twice, then approved",
         2,
         std::nullopt,
         {Answer::problem("authorization_pending"), Answer::problem("authorization_pending"),
          Answer::approve("third")},
         {2, 4, 6},
         End::approved},
        {"interval 0 means 5",
         0,
         std::nullopt,
         {Answer::problem("authorization_pending"), Answer::approve("third")},
         {5, 10},
         End::approved},
        {"negative interval means 5", -4, std::nullopt, {Answer::approve("third")}, {5}, End::approved},
        {"each slow_down adds 5",
         5,
         std::nullopt,
         {Answer::problem("slow_down"), Answer::problem("slow_down"), Answer::approve("third")},
         {5, 15, 30},
         End::approved},
        {"deadline already passed", 5, -1, {}, {}, End::expired},
        {"deadline now counts as passed", 5, 0, {}, {}, End::expired},
        {"deadline passes during a wait",
         5,
         7,
         {Answer::problem("authorization_pending")},
         {5},
         End::expired},
        {"transport failures keep the pace",
         3,
         std::nullopt,
         {Answer::transportFailure(), Answer::transportFailure(), Answer::undecodable(),
          Answer::approve("third")},
         {3, 6, 9, 12},
         End::approved},
        {"expired_token", 5, std::nullopt, {Answer::problem("expired_token")}, {5}, End::expired},
        {"access_denied", 5, std::nullopt, {Answer::problem("access_denied")}, {5}, End::denied},
        {"codes compare with case", 5, std::nullopt, {Answer::problem("Access_Denied")}, {5}, End::problem},
        {"unknown code", 5, 100, {Answer::problem("internal_server_error")}, {5}, End::problem},
        {"cancelled during the second wait",
         5,
         std::nullopt,
         {Answer::problem("authorization_pending")},
         {5},
         End::cancelled,
         2},
        {"cancelled while a request is in flight",
         5,
         std::nullopt,
         {Answer::transportFailure(), Answer::cancelWhileInFlight()},
         {5, 10},
         End::cancelled},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Harness harness;
        harness.script.assign(c.answers.begin(), c.answers.end());
        harness.cancelOnWait = c.cancelOnWait;
        const auto result = runTask(harness.run(c.interval, c.expiresAfter));
        ASSERT_TRUE(result.finished);
        // Exact comparison of doubles works here because the times are sums of small whole
        // numbers.
        EXPECT_EQ(harness.requestTimes, c.requestTimes);
        switch (c.end) {
        case End::approved:
            // An empty value never equals an outcome, so a run that threw fails here too.
            EXPECT_EQ(result.value, SignInOutcome::approved(credentials("third")));
            break;
        case End::expired:
            EXPECT_EQ(result.value, SignInOutcome::expired());
            break;
        case End::denied:
            EXPECT_EQ(result.value, SignInOutcome::denied());
            break;
        case End::problem: {
            const auto problem = result.errorAs<PanelProblem>();
            ASSERT_TRUE(problem);
            // The problem that ends the run is the last scripted answer, so such a case needs at
            // least one. It must arrive with its status, title and detail unchanged.
            EXPECT_EQ(*problem, PanelProblem(400, c.answers.back().code, QStringLiteral("Title"),
                                             QStringLiteral("Detail")));
            break;
        }
        case End::cancelled:
            // Both ways of cancelling, during a wait and during a request, must end in the same
            // error type.
            EXPECT_TRUE(result.errorAs<CancellationError>());
            break;
        }
    }
}

TEST(SignInPoller, WithoutADeadlineKeepsPollingUntilCancelled)
{
    Harness harness;
    // An empty script fails every request as the network would; the run stops only when its
    // task is cancelled, here at its 50th wait.
    harness.cancelOnWait = 50;
    const auto result = runTask(harness.run(4, std::nullopt));
    EXPECT_TRUE(result.errorAs<CancellationError>());
    // A request follows each wait but the last, which is cancelled: 50 waits, 49 requests, the
    // first at 4 seconds and the last at 196.
    ASSERT_EQ(harness.requestTimes.size(), 49u);
    for (std::size_t i = 0; i < harness.requestTimes.size(); ++i)
        EXPECT_EQ(harness.requestTimes[i], 4.0 * double(i + 1));
    EXPECT_EQ(harness.waits, std::vector<double>(50, 4.0));
}

// "Now" equal to the deadline counts as passed, before a wait and after it: no wait is begun
// and no request is made past it.
TEST(SignInPoller, TheDeadlineItselfHasPassed)
{
    // With an interval of 5 and a deadline at 10, the second wait ends exactly on the deadline:
    // two waits are listed, but only the request at 5.
    const struct {
        const char* name;
        double expiresAfter;
        std::vector<double> waits;
        std::vector<double> requestTimes;
    } cases[] = {
        {"deadline at the start", 0, {}, {}},
        {"deadline at the end of the first wait", 5, {5}, {}},
        {"deadline at the end of the second wait", 10, {5, 5}, {5}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Harness harness;
        // One pending answer is enough, as the longest case makes a single request. Another one
        // would find the script empty, but its time would still be recorded and fail the
        // comparison.
        harness.script = {Answer::problem("authorization_pending")};
        const auto result = runTask(harness.run(5, c.expiresAfter));
        ASSERT_TRUE(result.finished);
        EXPECT_EQ(result.value, SignInOutcome::expired());
        EXPECT_EQ(harness.waits, c.waits);
        EXPECT_EQ(harness.requestTimes, c.requestTimes);
    }
}
