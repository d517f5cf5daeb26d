#include "platform/linux/http/CurlTransfer.h"

#include "platform/linux/http/CurlMulti.h"
#include "platform/linux/http/CurlURLErrorCode.h"

#include "TarvelockCore/CancellationError.h"
#include "TarvelockCore/URLError.h"

#include <climits>
#include <cmath>

namespace tarvelock {

namespace {

constexpr double defaultTimeoutSeconds = 60;
// More than any chain a server means; a loop ends with httpTooManyRedirects.
constexpr long maxRedirects = 50;

long timeoutMilliseconds(double seconds)
{
    if (!(seconds > 0))
        seconds = defaultTimeoutSeconds;
    // libcurl compares whole milliseconds and may count one more than has passed, so one is
    // added to make sure the time-out has run in full when it fires.
    const double milliseconds = std::ceil(seconds * 1000) + 1;
    return milliseconds >= double(LONG_MAX) ? LONG_MAX : long(milliseconds);
}

QByteArray trimmed(const char* data, size_t length)
{
    return QByteArray(data, qsizetype(length)).trimmed();
}

} // namespace

CurlTransfer::CurlTransfer(CurlMulti& multi, const HttpRequest& request, qsizetype bodyLimit,
                           const QByteArray& trustedCertificates)
    : m_multi(&multi)
    , m_easy(curl_easy_init())
    , m_url(request.url.adjusted(QUrl::RemoveFragment).toEncoded())
    , m_bodyLimit(bodyLimit)
{
    const bool secure = request.url.scheme() == QLatin1String("https");
    curl_easy_setopt(m_easy, CURLOPT_PRIVATE, this);
    curl_easy_setopt(m_easy, CURLOPT_URL, m_url.constData());
    curl_easy_setopt(m_easy, CURLOPT_PROTOCOLS_STR, "http,https");
    // Redirects are followed, but never from https to plain http.
    curl_easy_setopt(m_easy, CURLOPT_REDIR_PROTOCOLS_STR, secure ? "https" : "http,https");
    curl_easy_setopt(m_easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(m_easy, CURLOPT_MAXREDIRS, maxRedirects);
    curl_easy_setopt(m_easy, CURLOPT_HTTP_VERSION, long(CURL_HTTP_VERSION_1_1));
    curl_easy_setopt(m_easy, CURLOPT_FRESH_CONNECT, 1L);
    curl_easy_setopt(m_easy, CURLOPT_FORBID_REUSE, 1L);
    curl_easy_setopt(m_easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(m_easy, CURLOPT_TIMEOUT_MS, timeoutMilliseconds(request.timeoutSeconds));
    curl_easy_setopt(m_easy, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(bodyLimit));
    curl_easy_setopt(m_easy, CURLOPT_WRITEFUNCTION, &CurlTransfer::onBody);
    curl_easy_setopt(m_easy, CURLOPT_WRITEDATA, this);
    curl_easy_setopt(m_easy, CURLOPT_HEADERFUNCTION, &CurlTransfer::onHeader);
    curl_easy_setopt(m_easy, CURLOPT_HEADERDATA, this);
    curl_easy_setopt(m_easy, CURLOPT_USERAGENT, "Tarvelock/" TARVELOCK_VERSION);
    if (!trustedCertificates.isEmpty()) {
        // libcurl copies the text.
        curl_easy_setopt(m_easy, CURLOPT_CAINFO, trustedCertificates.constData());
        curl_easy_setopt(m_easy, CURLOPT_CAPATH, nullptr);
    }
    setMethodAndBody(request);
    setHeaders(request);
}

CurlTransfer::~CurlTransfer()
{
    if (m_state == State::running && m_multi)
        m_multi->remove(*this);
    curl_easy_cleanup(m_easy);
    curl_slist_free_all(m_headers);
}

void CurlTransfer::setMethodAndBody(const HttpRequest& request)
{
    const auto& method = request.method;
    if (!request.body && method == "GET") {
        curl_easy_setopt(m_easy, CURLOPT_HTTPGET, 1L);
        return;
    }
    if (!request.body && method == "HEAD") {
        curl_easy_setopt(m_easy, CURLOPT_NOBODY, 1L);
        return;
    }
    if (request.body || method == "POST") {
        m_requestBody = request.body.value_or(QByteArray());
        curl_easy_setopt(m_easy, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(m_requestBody.size()));
        curl_easy_setopt(m_easy, CURLOPT_POSTFIELDS, m_requestBody.constData());
    }
    if (method != "POST")
        curl_easy_setopt(m_easy, CURLOPT_CUSTOMREQUEST, method.constData());
}

void CurlTransfer::setHeaders(const HttpRequest& request)
{
    for (const auto& [name, value] : request.headers) {
        // libcurl drops a header written "Name:"; "Name;" is how it sends one with no value.
        const QByteArray line = value.isEmpty() ? name + ';' : name + ": " + value;
        m_headers = curl_slist_append(m_headers, line.constData());
    }
    // libcurl would otherwise add a form content type to a body and, for a larger body, ask
    // the server to confirm with "100 Continue" first; neither is the caller's request.
    if (request.body && !request.header("Content-Type"))
        m_headers = curl_slist_append(m_headers, "Content-Type:");
    if (!request.header("Expect"))
        m_headers = curl_slist_append(m_headers, "Expect:");
    curl_easy_setopt(m_easy, CURLOPT_HTTPHEADER, m_headers);
}

void CurlTransfer::start()
{
    if (!m_multi || !m_multi->add(*this))
        throw URLError(URLError::Code::unknown);
    m_state = State::running;
}

void CurlTransfer::cancel()
{
    if (m_state != State::running)
        return;
    if (m_multi)
        m_multi->remove(*this);
    end(State::cancelled);
}

void CurlTransfer::finish(CURLcode result)
{
    if (m_state != State::running)
        return;
    m_result = result;
    end(State::finished);
}

void CurlTransfer::end(State state)
{
    m_state = state;
    // The waiter resumes from an event of its own, never from inside the driver or whoever
    // cancelled; a transfer destroyed meanwhile is not resumed.
    if (!m_multi)
        return;
    QMetaObject::invokeMethod(
        m_multi,
        [transfer = QPointer<CurlTransfer>(this)] {
            if (!transfer)
                return;
            transfer->m_delivered = true;
            if (auto waiter = std::exchange(transfer->m_waiter, {}))
                waiter.resume();
        },
        Qt::QueuedConnection);
}

HttpSession::Result CurlTransfer::result()
{
    if (m_state == State::cancelled)
        throw CancellationError();
    if (m_bodyTooLarge)
        throw URLError(URLError::Code::dataLengthExceedsMaximum);
    if (m_lengthsDisagree)
        throw URLError(URLError::Code::badServerResponse);
    // The URL's scheme was checked before the start, so libcurl's "unsupported protocol"
    // without any answer head means bytes that are not HTTP (its name for an HTTP/0.9 answer);
    // after a head it is a redirect to a scheme that is not allowed.
    if (m_result == CURLE_UNSUPPORTED_PROTOCOL && !m_sawHead)
        throw URLError(URLError::Code::badServerResponse);
    if (m_result != CURLE_OK) {
        long osErrno = 0;
        curl_easy_getinfo(m_easy, CURLINFO_OS_ERRNO, &osErrno);
        throw URLError(curlURLErrorCode(m_result, osErrno));
    }
    long status = 0;
    curl_easy_getinfo(m_easy, CURLINFO_RESPONSE_CODE, &status);
    const char* effectiveURL = nullptr;
    curl_easy_getinfo(m_easy, CURLINFO_EFFECTIVE_URL, &effectiveURL);

    HttpResponse response;
    response.statusCode = int(status);
    response.headers = std::move(m_responseHeaders);
    response.url = effectiveURL ? QUrl::fromEncoded(effectiveURL) : QUrl::fromEncoded(m_url);
    return {std::move(m_body), std::move(response)};
}

size_t CurlTransfer::onBody(char* data, size_t size, size_t count, void* self)
{
    auto* transfer = static_cast<CurlTransfer*>(self);
    const size_t length = size * count;
    // An answer without a declared length is cut off here, at the same limit.
    if (qsizetype(length) > transfer->m_bodyLimit - transfer->m_body.size()) {
        transfer->m_bodyTooLarge = true;
        return 0;
    }
    transfer->m_body.append(data, qsizetype(length));
    return length;
}

bool CurlTransfer::agreesOnLength(const QByteArray& value)
{
    // Two lengths that differ leave no way to tell where the answer ends, so the answer is bad
    // whichever one libcurl would have taken.
    for (const auto& part : value.split(',')) {
        const auto length = part.trimmed();
        if (m_declaredLength.isEmpty())
            m_declaredLength = length;
        else if (length != m_declaredLength)
            m_lengthsDisagree = true;
    }
    return !m_lengthsDisagree;
}

size_t CurlTransfer::onHeader(char* data, size_t size, size_t count, void* self)
{
    auto* transfer = static_cast<CurlTransfer*>(self);
    const size_t length = size * count;
    auto& headers = transfer->m_responseHeaders;
    if (length >= 5 && qstrncmp(data, "HTTP/", 5) == 0) {
        // Each answer on the way (an interim one, a redirect) starts afresh; the last one is
        // the answer.
        headers.clear();
        transfer->m_body.clear();
        transfer->m_declaredLength.clear();
        transfer->m_sawHead = true;
    } else if (length > 0 && (data[0] == ' ' || data[0] == '\t')) {
        if (!headers.isEmpty())
            headers.last().second += ' ' + trimmed(data, length);
    } else if (const auto* colon = static_cast<const char*>(memchr(data, ':', length))) {
        const size_t nameLength = size_t(colon - data);
        headers.append({trimmed(data, nameLength), trimmed(colon + 1, length - nameLength - 1)});
        if (headers.last().first.compare("Content-Length", Qt::CaseInsensitive) == 0 &&
            !transfer->agreesOnLength(headers.last().second))
            return 0;
    }
    return length;
}

} // namespace tarvelock
