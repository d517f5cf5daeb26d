#include "platform/linux/TunnelServiceContract.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVirtualObject>

#include <cstdio>

using tarvelock::TunnelServiceContract;

namespace {

// Says on stdout which calls reached it and refuses each, so a test can tell what it was handed.
class Refuser final : public QDBusVirtualObject {
public:
    QString introspect(const QString&) const override { return {}; }
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override
    {
        std::printf("%s\n", qPrintable(message.member()));
        std::fflush(stdout);
        connection.send(
            message.createErrorReply(QStringLiteral("world.orvane.tarvelock.tunnel.Error.ConnectionFailed"),
                                     QStringLiteral("refused")));
        return true;
    }
};

} // namespace

// A tunnel service of another user on a shared bus: it owns the service's name at the bus
// address given, prints "ready", then the name of each call it gets.
int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    if (argc != 2)
        return 2;
    auto bus = QDBusConnection::connectToBus(QString::fromLocal8Bit(argv[1]), QStringLiteral("peer"));
    Refuser refuser;
    if (!bus.registerVirtualObject(TunnelServiceContract::objectPath, &refuser) ||
        !bus.registerService(TunnelServiceContract::serviceName))
        return 1;
    std::printf("ready\n");
    std::fflush(stdout);
    return application.exec();
}
