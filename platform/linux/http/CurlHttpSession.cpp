#include "platform/linux/http/CurlHttpSession.h"

#include "platform/linux/http/CurlMulti.h"
#include "platform/linux/http/CurlTransfer.h"

#include "TarvelockCore/URLError.h"

#include <QCoreApplication>
#include <algorithm>

namespace tarvelock {

namespace {

bool isTokenCharacter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
           std::string_view("!#$%&'*+-.^_`|~").find(c) != std::string_view::npos;
}

// A name is an HTTP token; a value holds no control character but the tab. Anything else could
// end the header early and start another one on the wire.
bool canSend(const HttpRequest::Header& header)
{
    const auto& [name, value] = header;
    return !name.isEmpty() && std::all_of(name.begin(), name.end(), isTokenCharacter) &&
           std::none_of(value.begin(), value.end(), [](char c) {
               const auto byte = static_cast<unsigned char>(c);
               return (byte < 0x20 && byte != '\t') || byte == 0x7f;
           });
}

} // namespace

CurlHttpSession::CurlHttpSession(QByteArray trustedCertificates)
    : m_multi(CurlMulti::instance())
    , m_trustedCertificates(std::move(trustedCertificates))
{
}

std::shared_ptr<CurlHttpSession> CurlHttpSession::shared()
{
    static const auto session = std::make_shared<CurlHttpSession>();
    return session;
}

QCoro::Task<HttpSession::Result> CurlHttpSession::send(HttpRequest request, CancelToken token)
{
    token.throwIfCancelled();
    if (!m_multi)
        throw URLError(URLError::Code::unknown);
    if (!request.url.isValid() || request.url.isRelative())
        throw URLError(URLError::Code::badURL);
    const auto scheme = request.url.scheme();
    if (scheme != QLatin1String("http") && scheme != QLatin1String("https"))
        throw URLError(URLError::Code::unsupportedURL);
    if (request.url.host().isEmpty())
        throw URLError(URLError::Code::badURL);
    // The text names no header and quotes no value: either may be a credential.
    if (!std::all_of(request.headers.begin(), request.headers.end(), canSend))
        throw URLError(URLError::Code::unknown,
                       QCoreApplication::translate("tarvelock::CurlHttpSession",
                                                   "The request has a header that cannot be sent."));

    CurlTransfer transfer(*m_multi, request, maxBodyBytes, m_trustedCertificates);
    transfer.start();
    auto registration = token.onCancel([&transfer] { transfer.cancel(); });
    // Named: g++ 12 destroys a temporary awaiter twice when it is ready at once.
    auto ended = transfer.ended();
    co_await ended;
    registration.reset();
    co_return transfer.result();
}

} // namespace tarvelock
