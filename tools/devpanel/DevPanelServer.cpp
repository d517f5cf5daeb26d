/*
 * Serves the local Panel over HTTP. addRoutes ties paths to handlers, whose results are sent
 * through answer(). The three device operations first pass enterOperation, which counts them and
 * may put a fault in the handler's place. A sign-in lives in m_book: startSignIn creates the
 * entry, submitApproval can decide it, and pollToken reports its state and, once approved, enrols
 * the device in m_devices. removeDevice takes a device out again by its token. listen() has to
 * succeed before the URLs in the answers are usable.
 */
#include "tools/devpanel/DevPanelServer.h"

#include "tools/devpanel/ApprovalPage.h"
#include "tools/devpanel/ConsolePage.h"
#include "tools/devpanel/HtmlPage.h"

#include <QJsonDocument>
#include <QTimer>
#include <QUrlQuery>

#include <memory>

namespace tarvelock::devpanel {

namespace {

// The longest device name kept; the client itself sends at most 63 characters.
constexpr qsizetype longestName = 200;

// Gives nothing for malformed JSON and also for valid JSON of another kind, such as an array, so
// the handlers can go straight to looking up keys.
std::optional<QJsonObject> jsonObject(const QByteArray& body)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(body, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    return document.object();
}

HttpAnswer badRequest(const QString& detail)
{
    return HttpAnswer::problem(400, QStringLiteral("invalid_request"), QStringLiteral("Invalid request"),
                               detail);
}

// Names come from the device; they reach a terminal only without control characters.
QString printable(const QString& text)
{
    // Shorter than what is stored, to keep log lines readable. A line break in a name becomes a
    // question mark and so cannot start a forged-looking second line. A character stored as a
    // surrogate pair, such as an emoji, becomes two question marks.
    QString clean = text.left(63);
    for (QChar& c : clean) {
        if (!c.isPrint())
            c = QLatin1Char('?');
    }
    return clean;
}

// Reads one field of a URL-encoded form body; a missing field gives an empty string. Forms write a
// space as "+", which QUrlQuery leaves alone, so it is replaced first. The order matters:
// "a+b%2Bc" becomes "a b+c", while decoding first would lose the real plus sign.
QString formValue(const QByteArray& body, const QString& key)
{
    QString text = QString::fromUtf8(body);
    text.replace(QLatin1Char('+'), QLatin1Char(' '));
    return QUrlQuery(text).queryItemValue(key, QUrl::FullyDecoded);
}

QString stateName(SignInBook::State state)
{
    switch (state) {
    case SignInBook::State::pending:
        return QStringLiteral("pending");
    case SignInBook::State::approved:
        return QStringLiteral("approved");
    case SignInBook::State::denied:
        return QStringLiteral("denied");
    case SignInBook::State::expired:
        return QStringLiteral("expired");
    case SignInBook::State::collected:
        return QStringLiteral("collected");
    }
    // Reached only by a value outside the enum; the switch covers the named states.
    return {};
}

} // namespace

// The book and the collector are built from m_options, not from the parameter, which has been
// moved from by then. Members are initialised in the order the class declares them, so m_options
// must stay declared ahead of both. Without a clock the current UTC time is used; passing one lets
// a caller control the time that the book sees.
DevPanelServer::DevPanelServer(DevPanelOptions options, SignInBook::Clock clock, QObject* parent)
    : QObject(parent)
    , m_options(std::move(options))
    , m_book(
          m_options, clock ? std::move(clock) : [] { return QDateTime::currentDateTimeUtc(); })
    , m_collector(m_options.eventsFile, m_options.maxEvents)
    , m_server(HttpLimits{.bodyBytes = m_options.maxBodyBytes})
{
    addRoutes();
}

bool DevPanelServer::listen()
{
    // The result is kept because a requested port of 0 lets the system choose, and the base URL
    // needs the port really in use. Zero as a result means that listening failed.
    m_port = m_server.listen(m_options.port);
    return m_port != 0;
}

QString DevPanelServer::baseURL() const
{
    // Before a successful listen() there is no address to name, so the result is empty.
    if (m_port == 0)
        return {};
    return QStringLiteral("http://127.0.0.1:%1").arg(m_port);
}

int DevPanelServer::requestCount(Operation operation) const
{
    const auto found = m_requestCounts.find(operation);
    // An operation that was never requested has no entry in the map and counts as 0; find() avoids
    // adding one from this const method.
    return found == m_requestCounts.end() ? 0 : found->second;
}

void DevPanelServer::log(const QString& line)
{
    // Lines leave as a signal, so the receiver decides whether to show them. Text that came from a
    // device should pass through printable() before it gets here.
    Q_EMIT logLine(line);
}

void DevPanelServer::addRoutes()
{
    // Every route answers through `answer`, so a delayed answer and a direct one are written
    // the same way.
    const auto route = [this](const char* method, const char* path, auto handler) {
        m_server.route(method, QString::fromLatin1(path),
                       [this, handler](const HttpRequest& request, HttpConnection::Reply reply) {
                           answer(reply, handler(request));
                       });
    };
    const auto operation = [this](const char* method, const char* path, Operation op, auto handler) {
        m_server.route(method, QString::fromLatin1(path),
                       [this, op, handler](const HttpRequest& request, HttpConnection::Reply reply) {
                           // The delay follows the fault's list of operations but does not need a
                           // fault: with the fault set to none, the listed operations are still
                           // answered late.
                           const int delay = m_options.faultsApplyTo(op) ? m_options.delayMilliseconds : 0;
                           // A fault replaces the handler, which then does not run. A faulted
                           // start therefore creates no sign-in, and a faulted poll does not reach
                           // the book. The handler itself runs at once; only its answer is
                           // delayed.
                           if (auto fault = enterOperation(op))
                               answer(reply, *fault, delay);
                           else
                               answer(reply, handler(request), delay);
                       });
    };

    operation("POST", "/api/v1/device-sign-ins", Operation::startSignIn,
              [this](const HttpRequest& request) { return startSignIn(request); });
    operation("POST", "/api/v1/device-sign-ins/token", Operation::pollToken,
              [this](const HttpRequest& request) { return pollToken(request); });
    operation("DELETE", "/api/v1/engine/device", Operation::removeDevice,
              [this](const HttpRequest& request) { return removeDevice(request); });

    route("GET", ApprovalPage::path, [this](const HttpRequest& request) { return showApproval(request); });
    route("POST", ApprovalPage::path, [this](const HttpRequest& request) { return submitApproval(request); });
    // The lambda keeps the bare pointer, which is fine for string literals because they last as
    // long as the program. Skipping the first character turns "/app" into "app", the form
    // ConsolePage expects, and the dereference relies on it knowing all three names.
    for (const char* name : {"/app", "/privacy", "/terms"}) {
        route("GET", name, [this, name](const HttpRequest&) {
            return HttpAnswer::html(200, *ConsolePage::render(QString::fromLatin1(name + 1), m_collector));
        });
    }
    route("GET", "/", [](const HttpRequest&) {
        return HttpAnswer::html(
            200, HtmlPage::render(QStringLiteral("Local Panel"),
                                  QStringLiteral("<ul><li><a href=\"/device\">Sign in a device</a></li>"
                                                 "<li><a href=\"/app\">Console</a></li>"
                                                 "<li><a href=\"/privacy\">Privacy</a></li>"
                                                 "<li><a href=\"/terms\">Terms</a></li></ul>")));
    });
    route("POST", "/collect", [this](const HttpRequest& request) { return collect(request); });
    route("GET", "/collect/events",
          [this](const HttpRequest&) { return HttpAnswer::json(200, m_collector.events()); });
    route("GET", "/control/state", [this](const HttpRequest&) { return state(); });

    m_server.setMissingHandler([this](const HttpRequest&, HttpConnection::Reply reply) {
        answer(reply, HttpAnswer::problem(404, QStringLiteral("not_found"), QStringLiteral("Not found"),
                                          QStringLiteral("Nothing is served at this address.")));
    });
}

std::optional<HttpAnswer> DevPanelServer::enterOperation(Operation operation)
{
    // Counted before the fault is chosen, so the totals include requests that were answered with a
    // fault. The first use of an operation creates its counter at zero.
    ++m_requestCounts[operation];
    if (!m_options.faultsApplyTo(operation))
        return std::nullopt;
    switch (m_options.fault) {
    case DevPanelOptions::Fault::none:
        return std::nullopt;
    case DevPanelOptions::Fault::serverError:
        return HttpAnswer::problem(m_options.faultStatus, QStringLiteral("server_error"),
                                   QStringLiteral("Server error"),
                                   QStringLiteral("The Panel failed to handle the request."));
    case DevPanelOptions::Fault::html:
        return HttpAnswer{502, QByteArrayLiteral("text/html"),
                          QByteArrayLiteral("<html><head><title>502 Bad Gateway</title></head>"
                                            "<body><h1>502 Bad Gateway</h1></body></html>\n")};
    // The status and content type claim success and the text breaks off inside a string, so a
    // client notices the fault only when it parses the body.
    case DevPanelOptions::Fault::malformedJson:
        return HttpAnswer{200, QByteArrayLiteral("application/json"),
                          QByteArrayLiteral("{\"device_id\": \"dev")};
    // Slowing down has a meaning for polls only, so starting and removing work normally even if
    // they are listed. The book is bypassed, so these answers do not change the interval it keeps
    // for the sign-in.
    case DevPanelOptions::Fault::slowDownStorm:
        if (operation != Operation::pollToken)
            return std::nullopt;
        return HttpAnswer::problem(400, QStringLiteral("slow_down"), QStringLiteral("Slow down"),
                                   QStringLiteral("Poll less often."));
    }
    return std::nullopt;
}

void DevPanelServer::answer(const HttpConnection::Reply& reply, HttpAnswer answer, int delayMilliseconds)
{
    // Without a delay the reply is made within the request's own call instead of going through the
    // event loop.
    if (delayMilliseconds <= 0) {
        reply(std::move(answer));
        return;
    }
    // The client may give up before the delay is over; the reply then does nothing.
    QTimer::singleShot(delayMilliseconds, this, [reply, answer] { reply(answer); });
}

HttpAnswer DevPanelServer::startSignIn(const HttpRequest& request)
{
    const auto body = jsonObject(request.body);
    // A missing key yields an undefined value, for which isString() is false, so absent and
    // wrongly typed fields are refused alike. Empty strings are accepted.
    if (!body || !(*body)[QLatin1String("name")].isString() || !(*body)[QLatin1String("os")].isString() ||
        !(*body)[QLatin1String("app_version")].isString())
        return badRequest(
            QStringLiteral("The body must be a JSON object with the strings \"name\", \"os\" and "
                           "\"app_version\"."));
    // Overlong values are cut, not refused, which bounds what one sign-in can make the book hold.
    const SignInBook::Device device{(*body)[QLatin1String("name")].toString().left(longestName),
                                    (*body)[QLatin1String("os")].toString().left(longestName),
                                    (*body)[QLatin1String("app_version")].toString().left(longestName)};
    const SignInBook::Entry entry = m_book.start(device);
    log(QStringLiteral("sign-in %1 started for \"%2\"").arg(entry.userCode, printable(device.name)));

    // The link carries the user code in the query, where showApproval looks for it, so a user who
    // follows it gets to the decision without typing.
    QUrl verification(baseURL() + QLatin1String(ApprovalPage::path));
    verification.setQuery(QUrlQuery{{QStringLiteral("user_code"), entry.userCode}});
    QJsonObject reply{{"device_code", entry.deviceCode},
                      {"user_code", entry.userCode},
                      {"verification_url", verification.toString()},
                      {"interval", entry.intervalSeconds}};
    // Without an expiry the key is left out altogether, not sent as null. The time goes out in UTC
    // with milliseconds.
    if (entry.expiresAt)
        reply.insert(QLatin1String("expires_at"), entry.expiresAt->toUTC().toString(Qt::ISODateWithMs));
    return HttpAnswer::json(200, reply);
}

HttpAnswer DevPanelServer::pollToken(const HttpRequest& request)
{
    const auto body = jsonObject(request.body);
    if (!body || !(*body)[QLatin1String("device_code")].isString())
        return badRequest(QStringLiteral("The body must be a JSON object with the string \"device_code\"."));
    const QString deviceCode = (*body)[QLatin1String("device_code")].toString();
    // Asking the book is more than a lookup: a poll that comes too early is answered with slowDown
    // and the interval now in force. The outcomes other than approved are all sent as status 400,
    // so a client has to tell them apart by the error code.
    const SignInBook::PollResult result = m_book.poll(deviceCode);
    switch (result.poll) {
    case SignInBook::Poll::unknown:
        log(QStringLiteral("token poll with an unknown or used device code"));
        return HttpAnswer::problem(400, QStringLiteral("invalid_grant"),
                                   QStringLiteral("Unknown device code"),
                                   QStringLiteral("No sign-in has this device code, or its credentials were "
                                                  "already handed out."));
    case SignInBook::Poll::pending:
        return HttpAnswer::problem(400, QStringLiteral("authorization_pending"),
                                   QStringLiteral("Authorization pending"),
                                   QStringLiteral("The sign-in has not been approved yet."));
    case SignInBook::Poll::slowDown:
        log(QStringLiteral("token poll too early; interval now %1 s").arg(result.intervalSeconds));
        return HttpAnswer::problem(
            400, QStringLiteral("slow_down"), QStringLiteral("Slow down"),
            QStringLiteral("Poll at most every %1 seconds.").arg(result.intervalSeconds));
    case SignInBook::Poll::expired:
        return HttpAnswer::problem(400, QStringLiteral("expired_token"), QStringLiteral("Sign-in expired"),
                                   QStringLiteral("The code has expired. Start a new sign-in."));
    case SignInBook::Poll::denied:
        return HttpAnswer::problem(400, QStringLiteral("access_denied"), QStringLiteral("Access denied"),
                                   QStringLiteral("The sign-in was denied."));
    // The one outcome that goes on to the enrolment below; the other cases have returned.
    case SignInBook::Poll::approved:
        break;
    }

    // The device in the result is dereferenced unchecked, which relies on the book filling it in
    // for an approved poll. Enrolling happens here and not at the approval, so an approved sign-in
    // that is never polled again adds no device.
    const DeviceRegistry::Enrolment enrolment = m_devices.enrol(result.device->name);
    log(QStringLiteral("credentials handed to \"%1\"").arg(printable(result.device->name)));
    // Without a configured coordinator the Panel names its own address, so the field always has a
    // value while the server is listening.
    QJsonObject reply{
        {"device_id", enrolment.deviceID},
        {"coordinator_url", m_options.coordinatorURL.isEmpty() ? baseURL() : m_options.coordinatorURL},
        {"auth_key", enrolment.authKey},
        {"device_token", enrolment.deviceToken}};
    if (m_options.sendPanelURL)
        reply.insert(QLatin1String("panel_url"), baseURL());
    return HttpAnswer::json(200, reply);
}

HttpAnswer DevPanelServer::removeDevice(const HttpRequest& request)
{
    const QString authorization = QString::fromUtf8(request.value("authorization"));
    const QLatin1String scheme("Bearer ");
    // The scheme is matched in any letter case and then cut off by its length, so "bearer abc"
    // gives "abc". Another scheme or a missing header leaves the token empty.
    const QString token = authorization.startsWith(scheme, Qt::CaseInsensitive)
                              ? authorization.mid(scheme.size()).trimmed()
                              : QString();
    // The empty token is caught first, so the registry is never searched for it. Both failures get
    // the same answer.
    if (token.isEmpty() || !m_devices.removeByToken(token)) {
        log(QStringLiteral("device removal refused: no device has this token"));
        return HttpAnswer::problem(401, QStringLiteral("unauthorized"), QStringLiteral("Unauthorized"),
                                   QStringLiteral("The device token is missing or not valid."));
    }
    log(QStringLiteral("device removed"));
    return HttpAnswer::empty(204);
}

HttpAnswer DevPanelServer::showApproval(const HttpRequest& request)
{
    const QString userCode = request.query.queryItemValue(QStringLiteral("user_code"), QUrl::FullyDecoded);
    // Opening the page without a code is the normal way in for someone who types it, so this is no
    // error.
    if (userCode.isEmpty())
        return HttpAnswer::html(200, ApprovalPage::enterCode());
    const auto entry = m_book.findByUserCode(userCode);
    if (!entry)
        return HttpAnswer::html(404, ApprovalPage::unknownCode(userCode));
    // Only a pending sign-in gets the form with the buttons; a closed one is explained, still with
    // status 200 because the page itself was found.
    if (entry->state != SignInBook::State::pending)
        return HttpAnswer::html(200, ApprovalPage::alreadyDecided(*entry));
    return HttpAnswer::html(200, ApprovalPage::confirm(*entry));
}

HttpAnswer DevPanelServer::submitApproval(const HttpRequest& request)
{
    const QString userCode = formValue(request.body, QStringLiteral("user_code"));
    const QString choice = formValue(request.body, QStringLiteral("decision"));
    // Left without a value here; the branches below either set it or return.
    SignInBook::Decision decision;
    if (choice == QLatin1String("approve"))
        decision = SignInBook::Decision::approve;
    else if (choice == QLatin1String("deny"))
        decision = SignInBook::Decision::deny;
    else
        return HttpAnswer::html(400, HtmlPage::render(QStringLiteral("Unknown choice"),
                                                      QStringLiteral("<p>Choose Approve or Deny.</p>")));
    // A refusal does not say why, so the entry is looked up again: none means the code is unknown,
    // 404, and an existing one can no longer be decided, 409. Two tabs open on the same code lead
    // to the second case: after Approve in one, the other is told that the sign-in is closed.
    if (!m_book.decide(userCode, decision)) {
        const auto entry = m_book.findByUserCode(userCode);
        if (!entry)
            return HttpAnswer::html(404, ApprovalPage::unknownCode(userCode));
        return HttpAnswer::html(409, ApprovalPage::alreadyDecided(*entry));
    }
    // The code is taken from the stored entry, so the log shows it as it was issued and not as it
    // was submitted. The dereference relies on the decision having just found this entry.
    log(QStringLiteral("sign-in %1 %2")
            .arg(m_book.findByUserCode(userCode)->userCode, decision == SignInBook::Decision::approve
                                                                ? QStringLiteral("approved")
                                                                : QStringLiteral("denied")));
    return HttpAnswer::html(200, ApprovalPage::decided(decision));
}

HttpAnswer DevPanelServer::collect(const HttpRequest& request)
{
    // The collector judges the body; what it turns down is answered as a bad request, and an
    // accepted event gets an empty 204.
    if (!m_collector.record(request.body))
        return badRequest(QStringLiteral("A usage event is one JSON object."));
    return HttpAnswer::empty(204);
}

// Puts together a snapshot for inspecting the Panel from outside. Sign-ins appear under their user
// code and devices under their ID; device codes, keys and tokens are left out.
HttpAnswer DevPanelServer::state()
{
    QJsonArray signIns;
    for (const SignInBook::Entry& entry : m_book.entries())
        signIns.append(QJsonObject{{"user_code", entry.userCode},
                                   {"name", entry.device.name},
                                   {"state", stateName(entry.state)},
                                   {"interval", entry.intervalSeconds}});
    QJsonArray devices;
    for (const DeviceRegistry::Device& device : m_devices.devices())
        devices.append(QJsonObject{{"device_id", device.deviceID}, {"name", device.name}});
    // All three counters are listed even when nothing was requested, since requestCount gives 0
    // then.
    const QJsonObject requests{{"start_sign_in", requestCount(Operation::startSignIn)},
                               {"poll_token", requestCount(Operation::pollToken)},
                               {"remove_device", requestCount(Operation::removeDevice)}};
    return HttpAnswer::json(200,
                            QJsonObject{{"sign_ins", signIns}, {"devices", devices}, {"requests", requests}});
}

} // namespace tarvelock::devpanel
