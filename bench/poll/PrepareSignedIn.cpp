// Leaves the session as a signed-in user's would be, for a measure of the whole client: a
// device in the keychain and the client's tunnel profile connected, with the simulator
// reporting the given number of generated Devices.
//   prepare_signed_in DEVICES

#include "TarvelockApp/TunnelController/TunnelController.h"

#include "TarvelockCore/TaskHandle.h"
#include "TarvelockKit/Store/TokenStore.h"

#include "platform/linux/DBusSystemExtensionManager.h"
#include "platform/linux/DBusVPNPreferences.h"
#include "platform/linux/DBusVPNStatusNotificationCenter.h"
#include "platform/linux/keychain/SecretServiceKeychain.h"
#include "platform/linux/TunnelServiceBus.h"

#include "tests/support/WaitUntil.h"

#include <QCoreApplication>

#include <cstdio>

using namespace tarvelock;

// Saves a fixed device, hands the simulator the Device count, then starts the tunnel with that
// same device's values and waits for it to connect. A wrong argument count exits with 2 before
// anything is changed; a refused count or a tunnel that does not connect in time exits with 1. The
// device is saved first and no later failure removes it again.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: prepare_signed_in DEVICES\n");
        return 2;
    }
    const StoredDevice device{QStringLiteral("http://127.0.0.1:9/"), QStringLiteral("measure-device"),
                              QStringLiteral("measure-token")};
    SecretServiceKeychain keychain;
    TokenStore::forApp(keychain).save(device);

    auto configure =
        TunnelServiceBus::methodCall(TunnelServiceBus::simulatorInterface, QStringLiteral("Configure"));
    // The count is passed on as the text given, without being parsed here, so a bad one shows only
    // if the simulator answers with an error.
    configure << QStringLiteral("devices") << QString::fromLatin1(argv[1]);
    const auto configured = TunnelServiceBus::connection().call(configure, QDBus::Block, 30000);
    // QtDBus also returns an error message when no reply comes within the 30000 ms, so a silent
    // service ends here too.
    if (configured.type() == QDBusMessage::ErrorMessage) {
        std::fprintf(stderr, "the simulator refused the Devices: %s\n",
                     qPrintable(configured.errorMessage()));
        return 1;
    }

    // Declared before the controller built from them, so these three are destroyed after it.
    DBusVPNStatusNotificationCenter center;
    DBusVPNPreferences preferences{TunnelServiceBus::connection(), center};
    DBusSystemExtensionManager extensions{TunnelServiceBus::connection()};
    TunnelController controller{preferences, center, extensions};
    const QMap<QString, QString> options{{QStringLiteral("panel_url"), device.panelURL},
                                         {QStringLiteral("device_id"), device.deviceID},
                                         {QStringLiteral("device_token"), device.deviceToken}};
    bool started = false;
    // `started` is set after a throw as well: it says that the attempt is over, not that it
    // worked.
    TaskHandle::start([&](CancelToken) -> QCoro::Task<> {
        try {
            co_await controller.startTunnel(options, QStringLiteral("127.0.0.1"));
        } catch (...) {
        }
        started = true;
    });
    // Both are needed: the attempt has ended and the status is connected. After a throw with the
    // status still not connected, the wait runs to its limit.
    if (!test::waitUntil([&] { return started && controller.status() == VPNStatus::connected; }, 20000)) {
        std::fprintf(stderr, "the simulated tunnel did not come up\n");
        return 1;
    }
    return 0;
}
