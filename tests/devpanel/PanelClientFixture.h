#pragma once

#include "tools/devpanel/DevPanelServer.h"

#include <QByteArray>
#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QNetworkAccessManager>
#include <QStringList>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <utility>

// Readable failure messages for texts.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace tarvelock::devpanel {

struct HttpReply {
    int status = 0;
    QByteArray contentType;
    QByteArray body;

    QJsonObject json() const;
    QString problemCode() const { return json().value(QLatin1String("code")).toString(); }
};

// Sends one request and waits for its answer, or fails the test after ten seconds.
HttpReply sendRequest(QNetworkAccessManager& network, const QByteArray& method, const QString& url,
                      const QByteArray& body = {},
                      const QList<std::pair<QByteArray, QByteArray>>& headers = {});

// A local Panel in this process, on a clock the test moves by hand.
class PanelClientFixture : public testing::Test {
protected:
    void startServer();
    void advance(qint64 milliseconds) { m_now = m_now.addMSecs(milliseconds); }
    QDateTime now() const { return m_now; }

    HttpReply send(const QByteArray& method, const QString& path, const QByteArray& body = {},
                   const QList<std::pair<QByteArray, QByteArray>>& headers = {});
    HttpReply startSignIn(const QString& name = QStringLiteral("Test Mac"));
    HttpReply poll(const QString& deviceCode);
    HttpReply decide(const QString& userCode, const QString& decision);
    // Starts a sign-in, approves it and collects the credentials.
    QJsonObject signInApproved(const QString& name = QStringLiteral("Test Mac"));

    DevPanelOptions options;
    std::unique_ptr<DevPanelServer> server;
    QStringList logLines;
    QNetworkAccessManager network;

private:
    QDateTime m_now = QDateTime::fromString(QStringLiteral("2030-05-01T12:00:00Z"), Qt::ISODate);
};

} // namespace tarvelock::devpanel
