// How long a sign-out takes with the standard time-outs when the Panel is silent, the tunnel
// is slow to stop and the tunnel service freezes. Run it through run-sign-out, which gives it
// a private bus that starts the simulator; it prints one line per case, in milliseconds.

#include "TarvelockApp/Model/AppModel.h"

#include "TarvelockCore/TaskHandle.h"
#include "TarvelockKit/Store/TokenStore.h"

#include "platform/fake/FakeHostInfo.h"
#include "platform/fake/FakeKeychain.h"
#include "platform/fake/FakeUrlOpener.h"
#include "platform/fake/FakeUserDefaults.h"
#include "platform/linux/DBusSystemExtensionManager.h"
#include "platform/linux/DBusVPNPreferences.h"
#include "platform/linux/DBusVPNStatusNotificationCenter.h"
#include "platform/linux/TunnelServiceBus.h"
#include "platform/linux/http/CurlHttpSession.h"

#include "tests/support/WaitUntil.h"

#include <QCoreApplication>
#include <QDBusConnectionInterface>
#include <QDBusReply>
#include <QElapsedTimer>
#include <QTcpServer>
#include <QTimer>

#include <csignal>
#include <cstdio>

using namespace tarvelock;

namespace {

QDBusMessage callService(const QString& interface, const QString& method, const QVariantList& arguments = {})
{
    auto call = TunnelServiceBus::methodCall(interface, method);
    call.setArguments(arguments);
    return QDBusConnection::sessionBus().call(call, QDBus::Block, 60000);
}

void configure(const char* key, const char* value)
{
    callService(TunnelServiceBus::serviceName + QStringLiteral(".Simulator"), QStringLiteral("Configure"),
                {QString::fromLatin1(key), QString::fromLatin1(value)});
}

void signal(int number)
{
    const QDBusReply<uint> pid =
        QDBusConnection::sessionBus().interface()->servicePid(TunnelServiceBus::serviceName);
    if (pid.isValid() && pid.value() > 0)
        ::kill(pid_t(pid.value()), number);
}

struct Case {
    const char* name;
    bool slowStop;
    // Seconds into the sign-out at which the service freezes; 0 never.
    int freezeAt;
};

// One sign-out from a stopped tunnel, as in the menu; gives its milliseconds.
qint64 measure(const Case& row, const QString& silentPanel)
{
    DBusVPNStatusNotificationCenter center;
    DBusVPNPreferences preferences(QDBusConnection::sessionBus(), center, TunnelServiceTimeouts{});
    DBusSystemExtensionManager extensions(QDBusConnection::sessionBus(), QStringLiteral("1.0"),
                                          TunnelServiceTimeouts{});
    auto keychain = std::make_shared<FakeKeychain>();
    TokenStore::forApp(*keychain).save(
        StoredDevice{silentPanel, QStringLiteral("device-7"), QStringLiteral("stored-token-secret")});
    AppModelDependencies dependencies;
    dependencies.tunnel = std::make_unique<TunnelController>(preferences, center, extensions);
    dependencies.keychain = keychain;
    dependencies.defaults = std::make_shared<FakeUserDefaults>();
    dependencies.http = CurlHttpSession::shared();
    dependencies.host = std::make_shared<FakeHostInfo>();
    dependencies.urlOpener = std::make_shared<FakeUrlOpener>();
    AppModel model(std::move(dependencies));
    model.start();
    test::waitUntil([&] { return model.tunnel().observer().has_value(); }, 30000);
    model.setConnected(true);
    test::waitUntil([&] { return model.tunnel().status() == VPNStatus::connected; }, 30000);
    model.setConnected(false);
    test::waitUntil([&] { return model.tunnel().status() == VPNStatus::disconnected; }, 30000);
    if (row.slowStop)
        configure("stop-delay-ms", "60000");

    QElapsedTimer clock;
    clock.start();
    // The freeze belongs to this sign-out: one that ends first leaves the next case alone.
    QObject guard;
    if (row.freezeAt > 0)
        QTimer::singleShot(row.freezeAt * 1000, &guard, [] { signal(SIGSTOP); });
    model.setBusy(true);
    TaskHandle::start([&model](CancelToken) -> QCoro::Task<> { co_await model.signOut(); });
    test::waitUntil([&] { return !model.busy(); }, 120000);
    const auto took = clock.elapsed();

    signal(SIGCONT);
    configure("stop-delay-ms", "0");
    // The service catches up with what it was asked before the next case.
    test::waitUntil(
        [] {
            const auto reply =
                callService(TunnelServiceBus::profilesInterface, QStringLiteral("ListProfiles"));
            return reply.type() != QDBusMessage::ErrorMessage &&
                   qdbus_cast<QList<QVariantMap>>(reply.arguments().value(0)).isEmpty();
        },
        60000);
    return took;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    TunnelServiceBus::registerTypes();
    QTcpServer silent;
    silent.listen(QHostAddress::LocalHost, 0);
    // Connections are taken and never answered.
    const QString panel = QStringLiteral("http://127.0.0.1:%1").arg(silent.serverPort());
    const Case cases[] = {
        {"the Panel silent", false, 0},
        {"the Panel silent and a slow stop", true, 0},
        {"the Panel silent, a slow stop and the service frozen at 12 s", true, 12},
    };
    for (const auto& row : cases)
        std::printf("%s: %lld ms\n", row.name, static_cast<long long>(measure(row, panel)));
    return 0;
}
