#include "platform/linux/QtHttpSession.h"

#include "TarvelockKit/Core/CancellationError.h"
#include "TarvelockKit/Core/URLError.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QThread>
#include <QTimer>

#include <climits>
#include <cmath>
#include <coroutine>

namespace tarvelock {

namespace {

constexpr double defaultTimeoutSeconds = 60;

struct ReplyDeleter {
    void operator()(QNetworkReply* reply) const { reply->deleteLater(); }
};

// Resumes the awaiting task when the reply has finished, from the reply's own signal.
struct ReplyFinished {
    QNetworkReply* reply;

    bool await_ready() const noexcept { return reply->isFinished(); }
    void await_suspend(std::coroutine_handle<> waiter)
    {
        QObject::connect(
            reply, &QNetworkReply::finished, reply, [waiter] { waiter.resume(); }, Qt::SingleShotConnection);
    }
    void await_resume() const noexcept {}
};

// Why the session itself ended a request: Qt reports its own abort and a transfer time-out with
// the same error, so the reason is kept here.
struct AbortReason {
    bool timedOut = false;
    bool cancelled = false;
};

QNetworkRequest::CacheLoadControl cacheControl(HttpRequest::CachePolicy policy)
{
    switch (policy) {
    case HttpRequest::CachePolicy::useProtocolCachePolicy:
        break;
    case HttpRequest::CachePolicy::reloadIgnoringLocalCacheData:
        return QNetworkRequest::AlwaysNetwork;
    case HttpRequest::CachePolicy::returnCacheDataElseLoad:
        return QNetworkRequest::PreferCache;
    case HttpRequest::CachePolicy::returnCacheDataDontLoad:
        return QNetworkRequest::AlwaysCache;
    }
    return QNetworkRequest::PreferNetwork;
}

int timeoutMilliseconds(double seconds)
{
    if (!(seconds > 0))
        seconds = defaultTimeoutSeconds;
    const double milliseconds = std::ceil(seconds * 1000);
    return milliseconds >= double(INT_MAX) ? INT_MAX : int(milliseconds);
}

QNetworkReply* start(QNetworkAccessManager& manager, const QNetworkRequest& request, const QByteArray& method,
                     const std::optional<QByteArray>& body)
{
    // The standard methods go through their own calls so that Qt applies its redirect rules
    // for them; anything else is sent as a custom verb.
    if (!body) {
        if (method == "GET")
            return manager.get(request);
        if (method == "HEAD")
            return manager.head(request);
        if (method == "DELETE")
            return manager.deleteResource(request);
        return manager.sendCustomRequest(request, method, static_cast<QIODevice*>(nullptr));
    }
    if (method == "POST")
        return manager.post(request, *body);
    if (method == "PUT")
        return manager.put(request, *body);
    return manager.sendCustomRequest(request, method, *body);
}

// Qt turns an answer's 4xx or 5xx status into one of these errors; the answer itself is whole.
// A 407 reads as a proxy error even when the server itself sent it.
bool isStatusError(QNetworkReply::NetworkError error)
{
    using E = QNetworkReply::NetworkError;
    return (error >= E::ContentAccessDenied && error <= E::UnknownContentError) ||
           (error >= E::InternalServerError && error <= E::UnknownServerError) ||
           error == E::ProtocolInvalidOperationError || error == E::ProxyAuthenticationRequiredError;
}

URLError::Code urlCode(QNetworkReply::NetworkError error)
{
    using E = QNetworkReply::NetworkError;
    using C = URLError::Code;
    switch (error) {
    case E::ConnectionRefusedError:
    case E::ProxyConnectionRefusedError:
    case E::ProxyConnectionClosedError:
    case E::ProxyAuthenticationRequiredError:
        return C::cannotConnectToHost;
    case E::RemoteHostClosedError:
        return C::networkConnectionLost;
    case E::HostNotFoundError:
    case E::ProxyNotFoundError:
        return C::cannotFindHost;
    case E::TimeoutError:
    case E::ProxyTimeoutError:
        return C::timedOut;
    case E::OperationCanceledError:
        return C::cancelled;
    case E::SslHandshakeFailedError:
        return C::secureConnectionFailed;
    case E::TemporaryNetworkFailureError:
    case E::NetworkSessionFailedError:
    case E::BackgroundRequestNotAllowedError:
        return C::notConnectedToInternet;
    case E::TooManyRedirectsError:
        return C::httpTooManyRedirects;
    case E::ProtocolUnknownError:
    case E::ProtocolInvalidOperationError:
        return C::unsupportedURL;
    case E::InsecureRedirectError:
    case E::ProtocolFailure:
        return C::badServerResponse;
    default:
        return C::unknown;
    }
}

} // namespace

QtHttpSession::QtHttpSession(QNetworkAccessManager* manager)
    : m_manager(manager)
{
}

std::shared_ptr<QtHttpSession> QtHttpSession::shared()
{
    Q_ASSERT(QCoreApplication::instance() &&
             QThread::currentThread() == QCoreApplication::instance()->thread());
    static const auto session =
        std::make_shared<QtHttpSession>(new QNetworkAccessManager(QCoreApplication::instance()));
    return session;
}

QCoro::Task<HttpSession::Result> QtHttpSession::send(HttpRequest request, CancelToken token)
{
    token.throwIfCancelled();
    if (!m_manager)
        throw URLError(URLError::Code::unknown);
    if (!request.url.isValid() || request.url.isRelative())
        throw URLError(URLError::Code::badURL);

    QNetworkRequest qtRequest(request.url);
    for (const auto& [name, value] : request.headers)
        qtRequest.setRawHeader(name, value);
    qtRequest.setAttribute(QNetworkRequest::CacheLoadControlAttribute, cacheControl(request.cachePolicy));
    qtRequest.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                           QNetworkRequest::NoLessSafeRedirectPolicy);

    std::unique_ptr<QNetworkReply, ReplyDeleter> reply(
        start(*m_manager, qtRequest, request.method, request.body));
    auto* replyObject = reply.get();

    // Both ways of ending the request early abort it from the event loop, never from inside
    // whoever cancelled, so the task resumes from the reply's own finished signal.
    auto reason = std::make_shared<AbortReason>();
    auto* timer = new QTimer(replyObject);
    timer->setSingleShot(true);
    QObject::connect(timer, &QTimer::timeout, replyObject, [reason, replyObject] {
        reason->timedOut = true;
        replyObject->abort();
    });
    timer->start(timeoutMilliseconds(request.timeoutSeconds));
    auto registration = token.onCancel([reason, replyObject] {
        reason->cancelled = true;
        QMetaObject::invokeMethod(replyObject, &QNetworkReply::abort, Qt::QueuedConnection);
    });

    // Named: g++ 12 destroys a temporary awaiter twice when it is ready at once.
    ReplyFinished finished{replyObject};
    co_await finished;
    timer->stop();
    registration.reset();

    if (reason->cancelled)
        throw CancellationError();
    const auto status = replyObject->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    const auto error = replyObject->error();
    if (status.isValid() && (error == QNetworkReply::NoError || isStatusError(error))) {
        Result result;
        result.body = replyObject->readAll();
        HttpResponse response;
        response.statusCode = status.toInt();
        for (const auto& header : replyObject->rawHeaderPairs())
            response.headers.append(header);
        response.url = replyObject->url();
        result.response = std::move(response);
        co_return result;
    }
    if (error == QNetworkReply::OperationCanceledError && reason->timedOut)
        throw URLError(URLError::Code::timedOut);
    if (error != QNetworkReply::NoError)
        throw URLError(urlCode(error));
    co_return Result{replyObject->readAll(), std::nullopt};
}

} // namespace tarvelock
