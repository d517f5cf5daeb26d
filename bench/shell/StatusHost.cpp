#include "tests/platform/StatusNotifierHost.h"

#include <QCoreApplication>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDateTime>

#include <cstdio>

using tarvelock::test::StatusNotifierHost;

// A desktop's status-area host for the shell's measurements: it owns the watcher's name, says a
// host is there, and prints "ready" once it does; then, for each item that registers, the
// process it came from and the moment it registered, in milliseconds since the epoch (the clock
// the measuring script reads when it starts a program); and, as a desktop's host does on hearing
// of an item, it reads all the item's properties at once and prints when the answer came.
int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    StatusNotifierHost host;
    if (!host.claimed()) {
        std::fputs("status_host: another watcher owns the name\n", stderr);
        return 1;
    }
    QObject::connect(
        &host, &StatusNotifierHost::itemRegistered, &host, [](const StatusNotifierHost::Item& item) {
            const qint64 at = QDateTime::currentMSecsSinceEpoch();
            const uint pid = QDBusConnection::sessionBus().interface()->servicePid(item.service);
            std::printf("registered %u %lld %s\n", pid, static_cast<long long>(at), qPrintable(item.service));
            std::fflush(stdout);
            auto read = QDBusMessage::createMethodCall(item.service, item.path,
                                                       QStringLiteral("org.freedesktop.DBus.Properties"),
                                                       QStringLiteral("GetAll"));
            read << StatusNotifierHost::itemInterface;
            auto* call = new QDBusPendingCallWatcher(QDBusConnection::sessionBus().asyncCall(read));
            QObject::connect(call, &QDBusPendingCallWatcher::finished, [call, pid] {
                call->deleteLater();
                if (call->isError())
                    return;
                const qint64 answered = QDateTime::currentMSecsSinceEpoch();
                std::printf("read %u %lld\n", pid, static_cast<long long>(answered));
                std::fflush(stdout);
            });
        });
    std::puts("ready");
    std::fflush(stdout);
    return application.exec();
}
