/*
 * Turns the bytes of one TCP socket into requests and writes their answers back in request order.
 * readInput fills m_buffer; takeRequest cuts one request off its front, queues an unanswered entry
 * in m_pending and calls the handler. The reply comes back through fulfil, and writeReady sends
 * the entries that are ready from the front, then calls readInput, since an answer may free room
 * for another request. A closing entry ends this cycle: linger and drain flush the output, shut
 * down the sending side and discard leftover input. One timer, set by follow, limits each wait
 * except the one for answers.
 */
#include "tools/devpanel/HttpConnection.h"

#include <QPointer>
#include <QTcpSocket>

#include <sys/socket.h>

namespace tarvelock::devpanel {

namespace {

// Answers written but not yet taken by the client; past this the connection reads no more
// requests until the client catches up.
constexpr qint64 writeBacklogBytes = 1024 * 1024;
// Fifteen digits stay below 10^15, well inside a signed 64-bit integer, so toLongLong cannot
// overflow on a value that passed this check.
constexpr qsizetype longestContentLength = 15;

const char* reasonPhrase(int status)
{
    switch (status) {
    case 100:
        return "Continue";
    case 200:
        return "OK";
    case 204:
        return "No Content";
    case 400:
        return "Bad Request";
    case 401:
        return "Unauthorized";
    case 404:
        return "Not Found";
    case 408:
        return "Request Timeout";
    case 409:
        return "Conflict";
    case 413:
        return "Content Too Large";
    case 431:
        return "Request Header Fields Too Large";
    case 500:
        return "Internal Server Error";
    case 501:
        return "Not Implemented";
    case 502:
        return "Bad Gateway";
    case 503:
        return "Service Unavailable";
    case 505:
        return "HTTP Version Not Supported";
    default:
        return "Status";
    }
}

bool isTokenCharacter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
           QByteArrayView("!#$%&'*+-.^_`|~").contains(c);
}

bool isToken(QByteArrayView text)
{
    if (text.isEmpty())
        return false;
    for (const char c : text) {
        if (!isTokenCharacter(c))
            return false;
    }
    return true;
}

// Whether a comma-separated header value such as Connection's holds `word`, in any case.
bool listHas(const QByteArray& value, QByteArrayView word)
{
    for (const QByteArray& item : value.split(',')) {
        if (item.trimmed().compare(word, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

QByteArray serialize(const HttpAnswer& answer, bool close)
{
    // Answers with status 1xx, 204 or 304 carry no body in HTTP, so their length is left out too.
    // Any other answer states its length even when it is zero, because a client on a kept
    // connection finds the answer's end by it.
    const bool hasBody = answer.status >= 200 && answer.status != 204 && answer.status != 304;
    QByteArray out =
        "HTTP/1.1 " + QByteArray::number(answer.status) + ' ' + reasonPhrase(answer.status) + "\r\n";
    if (!answer.contentType.isEmpty() && hasBody)
        out += "Content-Type: " + answer.contentType + "\r\n";
    if (hasBody)
        out += "Content-Length: " + QByteArray::number(answer.body.size()) + "\r\n";
    out += "Cache-Control: no-store\r\n";
    if (close)
        out += "Connection: close\r\n";
    out += "\r\n";
    if (hasBody)
        out += answer.body;
    return out;
}

} // namespace

HttpConnection::HttpConnection(QTcpSocket* socket, HttpLimits limits, Handler handler, QObject* parent)
    : QObject(parent)
    , m_socket(socket)
    , m_limits(limits)
    , m_handler(std::move(handler))
{
    m_socket->setParent(this);
    // Qt would otherwise read everything the client sends into memory, whatever is done with it.
    m_socket->setReadBufferSize(m_limits.headerBytes + m_limits.bodyBytes);
    connect(m_socket, &QTcpSocket::readyRead, this, &HttpConnection::readInput);
    // readInput stops while too much output is unsent, and a client that has already sent
    // everything causes no further readyRead, so progress in writing has to wake it.
    connect(m_socket, &QTcpSocket::bytesWritten, this, &HttpConnection::readInput);
    // Deletion waits for the event loop, because an abort inside one of this object's own methods
    // can emit disconnected.
    connect(m_socket, &QTcpSocket::disconnected, this, &QObject::deleteLater);
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &HttpConnection::timeUp);
    // Bytes may have arrived before the signals were connected; this call takes them and also
    // starts the first timer.
    readInput();
}

void HttpConnection::refuseAsBusy()
{
    refuse(503, "This Panel has as many connections open as it takes.");
}

void HttpConnection::follow(Wait wait)
{
    // An unchanged wait keeps its running deadline, so a client that sends a head byte by byte
    // does not gain time with each byte.
    if (wait == m_wait)
        return;
    m_wait = wait;
    switch (wait) {
    case Wait::nextRequest:
        m_timer.start(m_limits.idleMs);
        return;
    case Wait::head:
        m_timer.start(m_limits.headMs);
        return;
    case Wait::body:
        m_timer.start(m_limits.bodyMs);
        return;
    case Wait::lingering:
        m_timer.start(m_limits.lingerMs);
        return;
    case Wait::answers:
        // The answers are this side's to give, however long a handler takes.
        m_timer.stop();
        return;
    }
}

void HttpConnection::timeUp()
{
    switch (m_wait) {
    case Wait::nextRequest:
        m_socket->abort();
        return;
    case Wait::head:
    case Wait::body:
        refuse(408, "The request did not arrive in time.");
        return;
    case Wait::lingering:
    case Wait::answers:
        m_socket->abort();
        return;
    }
}

void HttpConnection::linger()
{
    if (m_closing)
        return;
    m_closing = true;
    m_reading = false;
    follow(Wait::lingering);
    // readInput returns at once when m_closing is set, so drain needs its own connections. The
    // direct call below covers output that has already gone, for which no signal would come.
    connect(m_socket, &QTcpSocket::bytesWritten, this, &HttpConnection::drain);
    connect(m_socket, &QTcpSocket::readyRead, this, &HttpConnection::drain);
    drain();
}

void HttpConnection::drain()
{
    if (m_socket->state() != QAbstractSocket::ConnectedState)
        return;
    // The sending side may be shut only after the last answer has left; until then bytesWritten
    // brings control back here.
    if (m_socket->bytesToWrite() > 0) {
        m_socket->flush();
        if (m_socket->bytesToWrite() > 0)
            return;
    }
    if (!m_shutDown) {
        m_shutDown = true;
        ::shutdown(int(m_socket->socketDescriptor()), SHUT_WR);
    }
    char scrap[16384];
    for (qint64 n; (n = m_socket->read(scrap, sizeof scrap)) > 0;)
        m_drained += n;
    if (m_drained > m_limits.lingerBytes)
        m_socket->abort();
}

void HttpConnection::readInput()
{
    // A handler may reply inside takeRequest, which leads through fulfil and writeReady back here.
    // The flag makes that inner call return at once, and the outer loop goes on.
    if (m_inRead || m_closing)
        return;
    m_inRead = true;
    for (;;) {
        if (!m_reading || qsizetype(m_pending.size()) >= m_limits.pipelined ||
            m_socket->bytesToWrite() > writeBacklogBytes)
            break;
        const qsizetype room = m_limits.headerBytes + m_limits.bodyBytes - m_buffer.size();
        if (room > 0 && m_socket->bytesAvailable() > 0)
            m_buffer += m_socket->read(room);
        if (!takeRequest())
            break;
    }
    m_inRead = false;
    if (m_closing)
        return;
    // Unanswered requests are checked first: while one is open, a half-arrived next request does
    // not start a clock against the client.
    if (!m_pending.empty() || !m_reading)
        follow(Wait::answers);
    else if (m_buffer.isEmpty() && m_socket->bytesAvailable() == 0)
        follow(Wait::nextRequest);
    else if (!m_buffer.contains("\r\n\r\n"))
        follow(Wait::head);
    else
        follow(Wait::body);
}

// Apart from leading empty lines, nothing is removed until the whole request is there, so each
// call parses the head afresh. After a refusal it returns true, and the loop in readInput then
// stops because m_reading is false.
bool HttpConnection::takeRequest()
{
    // Empty lines before a request are allowed and skipped.
    while (m_buffer.startsWith("\r\n"))
        m_buffer.remove(0, 2);
    const qsizetype headerEnd = m_buffer.indexOf("\r\n\r\n");
    // A line that ends in a bare LF would leave the head without its end for ever.
    const qsizetype headLength = headerEnd < 0 ? m_buffer.size() : headerEnd;
    for (qsizetype at = m_buffer.indexOf('\n'); at >= 0 && at < headLength;
         at = m_buffer.indexOf('\n', at + 1)) {
        if (at == 0 || m_buffer[at - 1] != '\r') {
            refuse(400, "The request's lines end with a bare LF instead of CR LF.");
            return true;
        }
    }
    if (headerEnd < 0) {
        if (m_buffer.size() >= m_limits.headerBytes)
            refuse(431, "The request line and headers are longer than this Panel reads.");
        return !m_reading;
    }
    if (headerEnd + 4 > m_limits.headerBytes) {
        refuse(431, "The request line and headers are longer than this Panel reads.");
        return true;
    }

    QList<QByteArray> lines;
    // For "GET / HTTP/1.1" followed by "Host: a", headerEnd is 23: the lines end at 14 and 23, and
    // start moves from 0 to 16 to 25, which ends the loop.
    for (qsizetype start = 0; start <= headerEnd;) {
        const qsizetype end = m_buffer.indexOf("\r\n", start);
        lines.append(m_buffer.mid(start, end - start));
        start = end + 2;
    }
    const QList<QByteArray> requestLine = lines.takeFirst().split(' ');
    if (requestLine.size() != 3 || !isToken(requestLine[0]) || !requestLine[1].startsWith('/')) {
        refuse(400, "The request line is not an HTTP request line.");
        return true;
    }
    const QByteArray& version = requestLine[2];
    if (version != "HTTP/1.1" && version != "HTTP/1.0") {
        refuse(505, "This Panel speaks HTTP/1.1.");
        return true;
    }

    HttpRequest request;
    request.method = requestLine[0];
    std::optional<qint64> contentLength;
    for (const QByteArray& line : lines) {
        // A name must touch its colon, so "Host : a" is refused, and so is a folded line, which
        // starts with a space.
        const qsizetype colon = line.indexOf(':');
        // A line feed cannot be left here: the head's lines were checked for bare ones.
        if (colon <= 0 || !isToken(QByteArrayView(line).first(colon)) || line.contains('\r')) {
            refuse(400, "A header line is malformed.");
            return true;
        }
        const QByteArray name = line.left(colon).toLower();
        const QByteArray value = line.mid(colon + 1).trimmed();
        if (name == "content-length") {
            bool digits = !value.isEmpty() && value.size() <= longestContentLength;
            for (const char c : value)
                digits = digits && c >= '0' && c <= '9';
            if (contentLength || !digits) {
                refuse(400, "A request carries one Content-Length, a decimal number.");
                return true;
            }
            contentLength = value.toLongLong();
        }
        if (name == "transfer-encoding") {
            refuse(501, "Bodies are sent with a Content-Length; no transfer coding is supported.");
            return true;
        }
        request.headers.append({name, value});
    }
    const qint64 bodyLength = contentLength.value_or(0);
    if (bodyLength > m_limits.bodyBytes) {
        refuse(413, "The body is larger than this Panel accepts.");
        return true;
    }
    const qsizetype total = headerEnd + 4 + qsizetype(bodyLength);
    if (m_buffer.size() < total) {
        // The interim answer would overtake answers still owed to earlier requests, so it is sent
        // only when none is pending. m_continued keeps it to one, since the same head is parsed
        // again when more bytes come.
        if (!m_continued && m_pending.empty() && listHas(request.value("expect"), "100-continue")) {
            m_socket->write("HTTP/1.1 100 Continue\r\n\r\n");
            m_continued = true;
        }
        return false;
    }
    m_continued = false;

    request.body = m_buffer.mid(headerEnd + 4, qsizetype(bodyLength));
    const QByteArray target = requestLine[1];
    const qsizetype question = target.indexOf('?');
    // The query is cut off before decoding, so an escaped question mark stays in the path:
    // "/a%3Fb?x=1" gives the path "/a?b" and the query "x=1".
    request.path =
        QString::fromUtf8(QByteArray::fromPercentEncoding(question < 0 ? target : target.left(question)));
    if (question >= 0)
        request.query = QUrlQuery(QString::fromUtf8(target.mid(question + 1)));
    m_buffer.remove(0, total);

    const QByteArray connection = request.value("connection");
    const bool close =
        version == "HTTP/1.0" ? !listHas(connection, "keep-alive") : listHas(connection, "close");
    m_pending.push_back(Pending{std::nullopt, close});
    if (close)
        m_reading = false;
    // The entry is queued before the handler runs, because the handler may reply at once. With
    // m_firstSequence at 5 and three entries queued, the new one is 5 + 3 - 1 = 7.
    const quint64 sequence = m_firstSequence + m_pending.size() - 1;
    QPointer<HttpConnection> self(this);
    m_handler(request, [self, sequence](HttpAnswer answer) {
        if (self)
            self->fulfil(sequence, std::move(answer));
    });
    return true;
}

void HttpConnection::refuse(int status, const QByteArray& detail)
{
    static const std::map<int, std::pair<const char*, const char*>> problems{
        {400, {"invalid_request", "Invalid request"}},
        {408, {"request_timeout", "Request timeout"}},
        {413, {"payload_too_large", "Body too large"}},
        {431, {"headers_too_large", "Headers too large"}},
        {501, {"not_implemented", "Not implemented"}},
        {503, {"service_unavailable", "Too many connections"}},
        {505, {"http_version_not_supported", "HTTP version not supported"}},
    };
    // The lookup throws for a status missing from the table, so each status passed to refuse needs
    // an entry.
    const auto& [code, title] = problems.at(status);
    m_reading = false;
    m_buffer.clear();
    m_pending.push_back(Pending{HttpAnswer::problem(status, QString::fromLatin1(code),
                                                    QString::fromLatin1(title), QString::fromLatin1(detail)),
                                true});
    writeReady();
}

void HttpConnection::fulfil(quint64 sequence, HttpAnswer answer)
{
    // A sequence below the front was already answered and written; one past the end was dropped
    // when the connection closed. A second reply to an entry still waiting its turn is ignored
    // below.
    if (sequence < m_firstSequence || sequence - m_firstSequence >= m_pending.size())
        return;
    Pending& pending = m_pending[std::size_t(sequence - m_firstSequence)];
    if (pending.answer)
        return;
    pending.answer = std::move(answer);
    writeReady();
}

void HttpConnection::writeReady()
{
    while (!m_pending.empty() && m_pending.front().answer) {
        const Pending front = std::move(m_pending.front());
        m_pending.pop_front();
        ++m_firstSequence;
        m_socket->write(serialize(*front.answer, front.close));
        if (front.close) {
            m_pending.clear();
            linger();
            return;
        }
    }
    readInput();
}

} // namespace tarvelock::devpanel
