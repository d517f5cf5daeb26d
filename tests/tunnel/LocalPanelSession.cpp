/*
 * Answers sign-in requests from fixed data, without a network, and records the path of each
 * request that was not cancelled before it was sent. The path's ending picks the answer, and
 * count() later matches the recorded paths by ending too. With `silent` set, a request is recorded
 * but ends in a time-out or a cancellation instead of an answer.
 */
#include "LocalPanelSession.h"

#include "TarvelockCore/Sleep.h"
#include "TarvelockCore/URLError.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace tarvelock::test {

QCoro::Task<HttpSession::Result> LocalPanelSession::send(HttpRequest request, CancelToken token)
{
    // A request cancelled beforehand throws here, so it appears neither in `paths` nor in
    // `givenUp`.
    token.throwIfCancelled();
    const auto path = request.url.path();
    paths.append(path);
    if (silent) {
        const auto givingUp = token.onCancel([this] { ++givenUp; });
        co_await sleepFor(request.timeoutSeconds, token);
        throw URLError(URLError::Code::timedOut);
    }
    QJsonObject body;
    // Paths that match neither ending below, such as one that forgets a device, keep 204 and get
    // an empty body.
    int status = 204;
    if (path.endsWith(u"/device-sign-ins")) {
        status = 200;
        body = {{QStringLiteral("device_code"), QStringLiteral("device-code-1")},
                {QStringLiteral("user_code"), QStringLiteral("WDJB-MJHT")},
                {QStringLiteral("verification_url"), QStringLiteral("https://panel.test/verify")},
                {QStringLiteral("interval"), 1}};
    } else if (path.endsWith(u"/device-sign-ins/token")) {
        status = 200;
        body = {{QStringLiteral("device_id"), QStringLiteral("device-42")},
                {QStringLiteral("coordinator_url"), QStringLiteral("https://coordinator.test")},
                {QStringLiteral("auth_key"), QStringLiteral("auth-key-secret")},
                {QStringLiteral("device_token"), QStringLiteral("device-token-secret")},
                {QStringLiteral("panel_url"), QStringLiteral("https://panel.test")}};
    }
    HttpResponse response;
    response.statusCode = status;
    response.url = request.url;
    response.headers = {{QByteArrayLiteral("Content-Type"), QByteArrayLiteral("application/json")}};
    co_return Result{status == 204 ? QByteArray() : QJsonDocument(body).toJson(QJsonDocument::Compact),
                     response};
}

int LocalPanelSession::count(const QString& pathEnd) const
{
    // Matching by ending keeps the two sign-in steps apart: "/device-sign-ins" does not count a
    // path that ends in "/device-sign-ins/token".
    return int(
        std::count_if(paths.begin(), paths.end(), [&](const QString& p) { return p.endsWith(pathEnd); }));
}

} // namespace tarvelock::test
