/*
 * Turns a test's calls into HTTP requests over a socket and hands back status, content type and
 * body as plain values. The sign-in helpers build their request and pass it to send, which adds
 * the server's base URL and calls sendRequest. That function blocks in a nested event loop, so
 * other events are handled while the test waits. startServer must run before any of the helpers,
 * since send uses the server without a check.
 */
#include "PanelClientFixture.h"

#include <QEventLoop>
#include <QJsonDocument>
#include <QNetworkReply>
#include <QTimer>
#include <QUrlQuery>

namespace tarvelock::devpanel {

QJsonObject HttpReply::json() const
{
    // A body that is not a JSON object gives an empty object, so later lookups yield empty texts
    // and zeros instead of an error.
    return QJsonDocument::fromJson(body).object();
}

HttpReply sendRequest(QNetworkAccessManager& network, const QByteArray& method, const QString& url,
                      const QByteArray& body, const QList<std::pair<QByteArray, QByteArray>>& headers)
{
    QNetworkRequest request{QUrl(url)};
    // Set before the caller's headers, so that one of the same name replaces it; decide relies on
    // this to send a form.
    if (!body.isEmpty() && method != "DELETE")
        request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
    for (const auto& [name, value] : headers)
        request.setRawHeader(name, value);
    QNetworkReply* reply = network.sendCustomRequest(request, method, body);
    QEventLoop loop;
    QTimer timeout;
    timeout.setSingleShot(true);
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QObject::connect(&timeout, &QTimer::timeout, &loop, &QEventLoop::quit);
    timeout.start(10'000);
    // A reply that is already finished has no signal left to send, and the loop would then run
    // until the timer ends it.
    if (!reply->isFinished())
        loop.exec();
    HttpReply answer;
    // Both signals quit the loop, so the reply's own state tells an answer from a time-out. After
    // a time-out the status stays 0.
    if (!reply->isFinished()) {
        ADD_FAILURE() << "no answer to " << method.constData() << " " << qPrintable(url);
        reply->abort();
    } else {
        answer.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        answer.contentType = reply->header(QNetworkRequest::ContentTypeHeader).toByteArray();
        answer.body = reply->readAll();
    }
    reply->deleteLater();
    return answer;
}

void PanelClientFixture::startServer()
{
    // The clock is read from m_now at each call, so advance also takes effect on a server that is
    // already running.
    server = std::make_unique<DevPanelServer>(options, [this] { return m_now; });
    QObject::connect(server.get(), &DevPanelServer::logLine,
                     [this](const QString& line) { logLines.append(line); });
    ASSERT_TRUE(server->listen());
}

HttpReply PanelClientFixture::send(const QByteArray& method, const QString& path, const QByteArray& body,
                                   const QList<std::pair<QByteArray, QByteArray>>& headers)
{
    return sendRequest(network, method, server->baseURL() + path, body, headers);
}

HttpReply PanelClientFixture::startSignIn(const QString& name)
{
    const QJsonObject info{{"name", name}, {"os", "macos"}, {"app_version", "1.2.3"}};
    return send("POST", QStringLiteral("/api/v1/device-sign-ins"), QJsonDocument(info).toJson());
}

HttpReply PanelClientFixture::poll(const QString& deviceCode)
{
    return send("POST", QStringLiteral("/api/v1/device-sign-ins/token"),
                QJsonDocument(QJsonObject{{"device_code", deviceCode}}).toJson());
}

HttpReply PanelClientFixture::decide(const QString& userCode, const QString& decision)
{
    QUrlQuery form;
    form.addQueryItem(QStringLiteral("user_code"), userCode);
    form.addQueryItem(QStringLiteral("decision"), decision);
    return send("POST", QStringLiteral("/device"), form.toString(QUrl::FullyEncoded).toUtf8(),
                {{"Content-Type", "application/x-www-form-urlencoded"}});
}

QJsonObject PanelClientFixture::signInApproved(const QString& name)
{
    const QJsonObject start = startSignIn(name).json();
    EXPECT_EQ(decide(start[QLatin1String("user_code")].toString(), QStringLiteral("approve")).status, 200);
    // The interval is in seconds and the clock in milliseconds: an interval of 5 moves it by 5000,
    // so the poll comes one full interval after the start without real waiting.
    advance(qint64(start[QLatin1String("interval")].toInt()) * 1000);
    const HttpReply credentials = poll(start[QLatin1String("device_code")].toString());
    EXPECT_EQ(credentials.status, 200) << credentials.body.constData();
    return credentials.json();
}

} // namespace tarvelock::devpanel
