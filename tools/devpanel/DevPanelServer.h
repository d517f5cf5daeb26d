#pragma once

#include "tools/devpanel/DevPanelOptions.h"
#include "tools/devpanel/DeviceRegistry.h"
#include "tools/devpanel/HttpAnswer.h"
#include "tools/devpanel/LocalHttpServer.h"
#include "tools/devpanel/SignInBook.h"
#include "tools/devpanel/UsageCollector.h"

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
    HttpAnswer startSignIn(const HttpRequest& request);
    HttpAnswer pollToken(const HttpRequest& request);
    HttpAnswer removeDevice(const HttpRequest& request);
    HttpAnswer showApproval(const HttpRequest& request);
    HttpAnswer submitApproval(const HttpRequest& request);
    HttpAnswer collect(const HttpRequest& request);
    HttpAnswer state();

    // Counts the operation and gives the answer its fault mode puts in place of the real one.
    std::optional<HttpAnswer> enterOperation(Operation operation);
    void answer(const HttpConnection::Reply& reply, HttpAnswer answer, int delayMilliseconds = 0);
    void log(const QString& line);

    DevPanelOptions m_options;
    SignInBook m_book;
    DeviceRegistry m_devices;
    UsageCollector m_collector;
    LocalHttpServer m_server;
    quint16 m_port = 0;
    std::map<Operation, int> m_requestCounts;
};

} // namespace tarvelock::devpanel
