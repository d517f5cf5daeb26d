/*
 * Answers the watcher's D-Bus methods and hands each registration to the host through a queued
 * call, so the host's own records change on the host's thread.
 */
#include "tests/platform/StatusNotifierWatcherAdaptor.h"

#include "tests/platform/StatusNotifierHost.h"

namespace tarvelock::test {

StatusNotifierWatcherAdaptor::StatusNotifierWatcherAdaptor(QObject* object, StatusNotifierHost& host)
    : QDBusAbstractAdaptor(object)
    , m_host(host)
{
}

QStringList StatusNotifierWatcherAdaptor::registeredItems() const
{
    QMutexLocker locked(&m_lock);
    return m_items;
}

void StatusNotifierWatcherAdaptor::RegisterStatusNotifierItem(const QString& service,
                                                              const QDBusMessage& message)
{
    // Taken from the message here; an item that registers by path alone is reachable only through
    // it.
    const QString sender = message.service();
    {
        // Held just for the append, not while signals go out.
        QMutexLocker locked(&m_lock);
        m_items.append(service);
    }
    QMetaObject::invokeMethod(
        &m_host, [host = &m_host, service, sender] { host->registered(service, sender); },
        Qt::QueuedConnection);
    Q_EMIT StatusNotifierItemRegistered(service);
}

void StatusNotifierWatcherAdaptor::RegisterStatusNotifierHost(const QString&)
{
    Q_EMIT StatusNotifierHostRegistered();
}

} // namespace tarvelock::test
