#include "tools/devpanel/DevPanelServer.h"

#include "tools/devpanel/ApprovalPage.h"
#include "tools/devpanel/ConsolePage.h"
#include "tools/devpanel/HtmlPage.h"

#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QJsonDocument>
#include <QPointer>
#include <QTcpSocket>
#include <QTimer>
#include <QUrlQuery>

#include <memory>

namespace tarvelock::devpanel {

namespace {

using Method = QHttpServerRequest::Method;

// The longest device name kept; the client itself sends at most 63 characters.
constexpr qsizetype longestName = 200;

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
    QString clean = text.left(63);
    for (QChar& c : clean) {
        if (!c.isPrint())
            c = QLatin1Char('?');
    }
    return clean;
}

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
    return {};
}

} // namespace

DevPanelServer::DevPanelServer(DevPanelOptions options, SignInBook::Clock clock, QObject* parent)
    : QObject(parent)
    , m_options(std::move(options))
    , m_book(
          m_options, clock ? std::move(clock) : [] { return QDateTime::currentDateTimeUtc(); })
    , m_collector(m_options.eventsFile)
{
    addRoutes();
}

bool DevPanelServer::listen()
{
    m_port = m_server.listen(QHostAddress::LocalHost, m_options.port);
    return m_port != 0;
}

QString DevPanelServer::baseURL() const
{
    if (m_port == 0)
        return {};
    return QStringLiteral("http://127.0.0.1:%1").arg(m_port);
}

int DevPanelServer::requestCount(Operation operation) const
{
    const auto found = m_requestCounts.find(operation);
    return found == m_requestCounts.end() ? 0 : found->second;
}

void DevPanelServer::log(const QString& line)
{
    Q_EMIT logLine(line);
}

void DevPanelServer::addRoutes()
{
    // Every route answers through `answer`, so a delayed answer and a direct one are written
    // the same way.
    const auto route = [this](const char* path, Method method, auto handler) {
        m_server.route(QString::fromLatin1(path), method,
                       [this, handler](const QHttpServerRequest& request, QHttpServerResponder&& responder) {
                           answer(std::move(responder), handler(request));
                       });
    };
    const auto operation = [this](const char* path, Method method, Operation op, auto handler) {
        m_server.route(
            QString::fromLatin1(path), method,
            [this, op, handler](const QHttpServerRequest& request, QHttpServerResponder&& responder) {
                const int delay = m_options.faultsApplyTo(op) ? m_options.delayMilliseconds : 0;
                if (auto fault = enterOperation(op))
                    answer(std::move(responder), *fault, delay);
                else
                    answer(std::move(responder), handler(request), delay);
            });
    };

    operation("/api/v1/device-sign-ins", Method::Post, Operation::startSignIn,
              [this](const QHttpServerRequest& request) { return startSignIn(request); });
    operation("/api/v1/device-sign-ins/token", Method::Post, Operation::pollToken,
              [this](const QHttpServerRequest& request) { return pollToken(request); });
    operation("/api/v1/engine/device", Method::Delete, Operation::removeDevice,
              [this](const QHttpServerRequest& request) { return removeDevice(request); });

    route(ApprovalPage::path, Method::Get,
          [this](const QHttpServerRequest& request) { return showApproval(request); });
    route(ApprovalPage::path, Method::Post,
          [this](const QHttpServerRequest& request) { return submitApproval(request); });
    for (const char* name : {"app", "privacy", "terms"}) {
        const QString page = *ConsolePage::render(QString::fromLatin1(name));
        m_server.route(QStringLiteral("/") + QString::fromLatin1(name), Method::Get,
                       [this, page](const QHttpServerRequest&, QHttpServerResponder&& responder) {
                           answer(std::move(responder), HttpAnswer::html(200, page));
                       });
    }
    route("/", Method::Get, [](const QHttpServerRequest&) {
        return HttpAnswer::html(
            200, HtmlPage::render(QStringLiteral("Local Panel"),
                                  QStringLiteral("<ul><li><a href=\"/device\">Sign in a device</a></li>"
                                                 "<li><a href=\"/app\">Console</a></li>"
                                                 "<li><a href=\"/privacy\">Privacy</a></li>"
                                                 "<li><a href=\"/terms\">Terms</a></li></ul>")));
    });
    route("/collect", Method::Post, [this](const QHttpServerRequest& request) { return collect(request); });
    route("/collect/events", Method::Get,
          [this](const QHttpServerRequest&) { return HttpAnswer::json(200, m_collector.events()); });
    route("/control/state", Method::Get, [this](const QHttpServerRequest&) { return state(); });

    m_server.setMissingHandler([this](const QHttpServerRequest&, QHttpServerResponder&& responder) {
        answer(std::move(responder),
               HttpAnswer::problem(404, QStringLiteral("not_found"), QStringLiteral("Not found"),
                                   QStringLiteral("Nothing is served at this address.")));
    });
}

std::optional<HttpAnswer> DevPanelServer::enterOperation(Operation operation)
{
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
    case DevPanelOptions::Fault::malformedJson:
        return HttpAnswer{200, QByteArrayLiteral("application/json"),
                          QByteArrayLiteral("{\"device_id\": \"dev")};
    case DevPanelOptions::Fault::slowDownStorm:
        if (operation != Operation::pollToken)
            return std::nullopt;
        return HttpAnswer::problem(400, QStringLiteral("slow_down"), QStringLiteral("Slow down"),
                                   QStringLiteral("Poll less often."));
    }
    return std::nullopt;
}

void DevPanelServer::answer(QHttpServerResponder&& responder, HttpAnswer answer, int delayMilliseconds)
{
    const auto write = [](QHttpServerResponder& to, const HttpAnswer& what) {
        const auto status = QHttpServerResponder::StatusCode(what.status);
        if (what.contentType.isEmpty())
            to.write({{"Cache-Control", "no-store"}}, status);
        else
            to.write(what.body, {{"Content-Type", what.contentType}, {"Cache-Control", "no-store"}}, status);
    };
    if (delayMilliseconds <= 0) {
        write(responder, answer);
        return;
    }
    // The client may give up before the delay is over; its socket is gone then and nothing
    // is written.
    auto held = std::make_shared<QHttpServerResponder>(std::move(responder));
    QPointer<QTcpSocket> socket = held->socket();
    QTimer::singleShot(delayMilliseconds, this, [held, socket, answer, write] {
        if (socket && socket->state() == QAbstractSocket::ConnectedState)
            write(*held, answer);
    });
}

HttpAnswer DevPanelServer::startSignIn(const QHttpServerRequest& request)
{
    const auto body = jsonObject(request.body());
    if (!body || !(*body)[QLatin1String("name")].isString() || !(*body)[QLatin1String("os")].isString() ||
        !(*body)[QLatin1String("app_version")].isString())
        return badRequest(
            QStringLiteral("The body must be a JSON object with the strings \"name\", \"os\" and "
                           "\"app_version\"."));
    const SignInBook::Device device{(*body)[QLatin1String("name")].toString().left(longestName),
                                    (*body)[QLatin1String("os")].toString().left(longestName),
                                    (*body)[QLatin1String("app_version")].toString().left(longestName)};
    const SignInBook::Entry entry = m_book.start(device);
    log(QStringLiteral("sign-in %1 started for \"%2\"").arg(entry.userCode, printable(device.name)));

    QUrl verification(baseURL() + QLatin1String(ApprovalPage::path));
    verification.setQuery(QUrlQuery{{QStringLiteral("user_code"), entry.userCode}});
    QJsonObject reply{{"device_code", entry.deviceCode},
                      {"user_code", entry.userCode},
                      {"verification_url", verification.toString()},
                      {"interval", entry.intervalSeconds}};
    if (entry.expiresAt)
        reply.insert(QLatin1String("expires_at"), entry.expiresAt->toUTC().toString(Qt::ISODateWithMs));
    return HttpAnswer::json(200, reply);
}

HttpAnswer DevPanelServer::pollToken(const QHttpServerRequest& request)
{
    const auto body = jsonObject(request.body());
    if (!body || !(*body)[QLatin1String("device_code")].isString())
        return badRequest(QStringLiteral("The body must be a JSON object with the string \"device_code\"."));
    const QString deviceCode = (*body)[QLatin1String("device_code")].toString();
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
    case SignInBook::Poll::approved:
        break;
    }

    const DeviceRegistry::Enrolment enrolment = m_devices.enrol(result.device->name);
    log(QStringLiteral("credentials handed to \"%1\"").arg(printable(result.device->name)));
    QJsonObject reply{
        {"device_id", enrolment.deviceID},
        {"coordinator_url", m_options.coordinatorURL.isEmpty() ? baseURL() : m_options.coordinatorURL},
        {"auth_key", enrolment.authKey},
        {"device_token", enrolment.deviceToken}};
    if (m_options.sendPanelURL)
        reply.insert(QLatin1String("panel_url"), baseURL());
    return HttpAnswer::json(200, reply);
}

HttpAnswer DevPanelServer::removeDevice(const QHttpServerRequest& request)
{
    const QString authorization = QString::fromUtf8(request.value("Authorization"));
    const QLatin1String scheme("Bearer ");
    const QString token = authorization.startsWith(scheme, Qt::CaseInsensitive)
                              ? authorization.mid(scheme.size()).trimmed()
                              : QString();
    if (token.isEmpty() || !m_devices.removeByToken(token)) {
        log(QStringLiteral("device removal refused: no device has this token"));
        return HttpAnswer::problem(401, QStringLiteral("unauthorized"), QStringLiteral("Unauthorized"),
                                   QStringLiteral("The device token is missing or not valid."));
    }
    log(QStringLiteral("device removed"));
    return HttpAnswer::empty(204);
}

HttpAnswer DevPanelServer::showApproval(const QHttpServerRequest& request)
{
    const QString userCode = request.query().queryItemValue(QStringLiteral("user_code"), QUrl::FullyDecoded);
    if (userCode.isEmpty())
        return HttpAnswer::html(200, ApprovalPage::enterCode());
    const auto entry = m_book.findByUserCode(userCode);
    if (!entry)
        return HttpAnswer::html(404, ApprovalPage::unknownCode(userCode));
    if (entry->state != SignInBook::State::pending)
        return HttpAnswer::html(200, ApprovalPage::alreadyDecided(*entry));
    return HttpAnswer::html(200, ApprovalPage::confirm(*entry));
}

HttpAnswer DevPanelServer::submitApproval(const QHttpServerRequest& request)
{
    const QString userCode = formValue(request.body(), QStringLiteral("user_code"));
    const QString choice = formValue(request.body(), QStringLiteral("decision"));
    SignInBook::Decision decision;
    if (choice == QLatin1String("approve"))
        decision = SignInBook::Decision::approve;
    else if (choice == QLatin1String("deny"))
        decision = SignInBook::Decision::deny;
    else
        return HttpAnswer::html(400, HtmlPage::render(QStringLiteral("Unknown choice"),
                                                      QStringLiteral("<p>Choose Approve or Deny.</p>")));
    if (!m_book.decide(userCode, decision)) {
        const auto entry = m_book.findByUserCode(userCode);
        if (!entry)
            return HttpAnswer::html(404, ApprovalPage::unknownCode(userCode));
        return HttpAnswer::html(409, ApprovalPage::alreadyDecided(*entry));
    }
    log(QStringLiteral("sign-in %1 %2")
            .arg(m_book.findByUserCode(userCode)->userCode, decision == SignInBook::Decision::approve
                                                                ? QStringLiteral("approved")
                                                                : QStringLiteral("denied")));
    return HttpAnswer::html(200, ApprovalPage::decided(decision));
}

HttpAnswer DevPanelServer::collect(const QHttpServerRequest& request)
{
    if (!m_collector.record(request.body()))
        return badRequest(QStringLiteral("A usage event is one JSON object."));
    return HttpAnswer::empty(204);
}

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
    const QJsonObject requests{{"start_sign_in", requestCount(Operation::startSignIn)},
                               {"poll_token", requestCount(Operation::pollToken)},
                               {"remove_device", requestCount(Operation::removeDevice)}};
    return HttpAnswer::json(200,
                            QJsonObject{{"sign_ins", signIns}, {"devices", devices}, {"requests", requests}});
}

} // namespace tarvelock::devpanel
