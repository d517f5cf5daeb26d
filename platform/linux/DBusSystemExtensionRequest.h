#pragma once

#include "platform/SystemExtensionRequest.h"

#include <QDBusConnection>
#include <QDBusServiceWatcher>
#include <QObject>

#include <functional>

namespace tarvelock {

// One activation request to the tunnel service. It names itself with a fresh id, listens for
// the service's answers to that id and turns them into the delegate's four callbacks. A
// service that leaves the bus or cannot be reached fails the request.
class DBusSystemExtensionRequest final : public QObject, public SystemExtensionRequest {
    Q_OBJECT

public:
    // `callTimeoutMs` bounds the answer to each call; the outcome itself may take any time.
    DBusSystemExtensionRequest(QDBusConnection bus, QString identifier, QString version, int callTimeoutMs);

    QString identifier() const override { return m_identifier; }
    void setDelegate(std::weak_ptr<SystemExtensionRequestDelegate> delegate) override
    {
        m_delegate = std::move(delegate);
    }

    // Sends the request; `ended` runs once, after the last callback.
    void submit(std::function<void()> ended);

private Q_SLOTS:
    void replacementRequested(const QString& request, const QString& existingVersion,
                              const QString& newVersion);
    void needsApproval(const QString& request);
    void finished(const QString& request, uint result);
    void failed(const QString& request, const QString& error, const QString& message);
    void serviceGone();

private:
    void fail(const Error& error);
    void end();
    void listen(bool on);

    QDBusConnection m_bus;
    QString m_identifier;
    QString m_version;
    int m_callTimeoutMs;
    QString m_requestID;
    std::weak_ptr<SystemExtensionRequestDelegate> m_delegate;
    QDBusServiceWatcher m_watcher;
    std::function<void()> m_ended;
    bool m_done = false;
};

} // namespace tarvelock
