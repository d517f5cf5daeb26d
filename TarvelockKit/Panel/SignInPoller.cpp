/*
 * Repeats a wait, a token request and a decision until the sign-in is approved, expires, is denied
 * or fails. The sleep, the clock and the request are passed in, so the loop itself keeps only the
 * pace, which carries over between rounds and never shrinks.
 */
#include "TarvelockKit/Panel/SignInPoller.h"

#include "TarvelockCore/CancellationError.h"
#include "TarvelockKit/Panel/PanelProblem.h"

namespace tarvelock {

namespace {

constexpr double fallbackInterval = 5;
constexpr double slowDownStep = 5;

} // namespace

QCoro::Task<SignInOutcome> SignInPoller::run(SignInStart start, RequestToken requestToken,
                                             SleepFunction sleep, Clock now, CancelToken token)
{
    double interval = start.interval >= 1 ? double(start.interval) : fallbackInterval;
    // Without `expiresAt` this is never true, and only an answer or an error ends the loop.
    const auto deadlinePassed = [&] { return start.expiresAt && now() >= *start.expiresAt; };

    for (;;) {
        if (deadlinePassed())
            co_return SignInOutcome::expired();
        co_await sleep(interval, token);
        token.throwIfCancelled();
        // The deadline may pass during the wait, and then no further request goes out.
        if (deadlinePassed())
            co_return SignInOutcome::expired();

        std::optional<PanelProblem> problem;
        try {
            co_return SignInOutcome::approved(co_await requestToken(start.deviceCode, token));
        } catch (const PanelProblem& answer) {
            problem = answer;
        } catch (const CancellationError&) {
            // Has to stand ahead of the general handler, which carries on polling.
            throw;
        } catch (const std::exception&) {
            // Transport failures and replies that do not decode leave the pace unchanged.
            continue;
        }

        const auto& code = problem->code();
        if (code == u"authorization_pending")
            continue;
        if (code == u"slow_down") {
            // Two such answers take an interval of 5 to 15.
            interval += slowDownStep;
            continue;
        }
        if (code == u"expired_token")
            co_return SignInOutcome::expired();
        if (code == u"access_denied")
            co_return SignInOutcome::denied();
        throw *problem;
    }
}

} // namespace tarvelock
