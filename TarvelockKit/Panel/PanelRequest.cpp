/*
 * Builds requests for the Panel and checks what comes back. endpoint makes the URL that jsonPost
 * or authorizedDelete then takes. requireSuccess belongs before the decoding of a reply, since the
 * body of a failed one is read as a problem, not as a result. The functions share no state.
 */
#include "TarvelockKit/Panel/PanelRequest.h"

#include "TarvelockCore/URLError.h"
#include "TarvelockKit/Panel/InternetDateTime.h"
#include "TarvelockKit/Panel/PanelProblem.h"

namespace tarvelock {

namespace {

QDateTime readDate(std::string_view text, const JsonPath& at)
{
    if (auto date = InternetDateTime::parse(text))
        return *date;
    throwDecodingError(DecodingError::Kind::dataCorrupted, at,
                       QStringLiteral("bad date ") + QString::fromUtf8(text.data(), qsizetype(text.size())));
}

} // namespace

QUrl PanelRequest::endpoint(const QUrl& panel, QStringView path)
{
    QString text = panel.toString(QUrl::FullyEncoded);
    // Every trailing slash goes because the next piece brings its own: a base path "/team//" with
    // `path` "/x" becomes "/team/api/v1/x". `path` has to start with "/" itself.
    while (text.endsWith(QLatin1Char('/')))
        text.chop(1);
    text += QStringLiteral("/api/v1");
    text += path;
    QUrl url(text, QUrl::StrictMode);
    // A base without a scheme can still parse as a valid relative URL, so validity alone is not
    // enough.
    if (!url.isValid() || url.isRelative())
        throw URLError(URLError::Code::badURL);
    return url;
}

HttpRequest PanelRequest::jsonPost(QUrl url, QByteArray body)
{
    HttpRequest request;
    request.url = std::move(url);
    request.method = QByteArrayLiteral("POST");
    request.headers = {{QByteArrayLiteral("Content-Type"), QByteArrayLiteral("application/json")},
                       {QByteArrayLiteral("Accept"), QByteArrayLiteral("application/json")}};
    request.body = std::move(body);
    request.cachePolicy = HttpRequest::CachePolicy::useProtocolCachePolicy;
    request.timeoutSeconds = postTimeoutSeconds;
    return request;
}

HttpRequest PanelRequest::authorizedDelete(QUrl url, const QString& token)
{
    HttpRequest request;
    request.url = std::move(url);
    request.method = QByteArrayLiteral("DELETE");
    request.headers = {{QByteArrayLiteral("Authorization"), QByteArrayLiteral("Bearer ") + token.toUtf8()},
                       {QByteArrayLiteral("Accept"), QByteArrayLiteral("application/json")}};
    request.cachePolicy = HttpRequest::CachePolicy::useProtocolCachePolicy;
    request.timeoutSeconds = deleteTimeoutSeconds;
    return request;
}

void PanelRequest::requireSuccess(const PanelTransport::Reply& reply)
{
    const int status = reply.response.statusCode;
    // A redirect status that gets this far fails too: 304 throws just as 404 does.
    if (status < 200 || status > 299)
        throw PanelProblem::fromAnswer(status, reply.body);
}

std::optional<QDateTime> PanelRequest::optionalDate(std::optional<std::string_view> text, const JsonPath& at)
{
    // An absent date is accepted, but one that is present and does not parse throws instead of
    // counting as absent.
    if (!text)
        return std::nullopt;
    return readDate(*text, at);
}

} // namespace tarvelock
