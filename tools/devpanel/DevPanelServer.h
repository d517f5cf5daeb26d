#pragma once

#include "tools/devpanel/DevPanelOptions.h"
#include "tools/devpanel/DeviceRegistry.h"
#include "tools/devpanel/HttpAnswer.h"
#include "tools/devpanel/SignInBook.h"
#include "tools/devpanel/UsageCollector.h"

#include <QHttpServer>
#include <QObject>
#include <QString>

#include <map>
#include <optional>

namespace tarvelock::devpanel {

// The local Panel: the three device operations under "/api/v1", the approval page, the
// console pages, a usage collector and a read-only state view for tests. It listens on the
// loopback address only. Its log lines carry user codes and device names, never a device
// code, an auth key or a token.
class DevPanelServer : public QObject {
    Q_OBJECT

public:
    using Operation = DevPanelOptions::Operation;

    explicit DevPanelServer(DevPanelOptions options, SignInBook::Clock clock = {}, QObject* parent = nullptr);

    // Listens on 127.0.0.1 at the configured port (0 picks one). False when it cannot.
    bool listen();
    // "http://127.0.0.1:PORT", without a trailing "/"; empty before `listen`.
    QString baseURL() const;

    // Tests may change the fault modes between requests.
    DevPanelOptions& options() { return m_options; }
    const UsageCollector& collector() const { return m_collector; }
    int requestCount(Operation operation) const;

Q_SIGNALS:
    void logLine(const QString& line);

private:
    void addRoutes();
    HttpAnswer startSignIn(const QHttpServerRequest& request);
    HttpAnswer pollToken(const QHttpServerRequest& request);
    HttpAnswer removeDevice(const QHttpServerRequest& request);
    HttpAnswer showApproval(const QHttpServerRequest& request);
    HttpAnswer submitApproval(const QHttpServerRequest& request);
    HttpAnswer collect(const QHttpServerRequest& request);
    HttpAnswer state();

    // Counts the operation and gives the answer its fault mode puts in place of the real one.
    std::optional<HttpAnswer> enterOperation(Operation operation);
    void answer(QHttpServerResponder&& responder, HttpAnswer answer, int delayMilliseconds = 0);
    void log(const QString& line);

    DevPanelOptions m_options;
    SignInBook m_book;
    DeviceRegistry m_devices;
    UsageCollector m_collector;
    QHttpServer m_server;
    quint16 m_port = 0;
    std::map<Operation, int> m_requestCounts;
};

} // namespace tarvelock::devpanel
