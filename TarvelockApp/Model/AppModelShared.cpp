#include "TarvelockApp/Model/AppModel.h"

#include "TarvelockKit/Usage/AnalyticsConfig.h"

#include "platform/linux/ClipboardPasteboard.h"
#include "platform/linux/DBusKeychainWatch.h"
#include "platform/linux/DBusSystemExtensionManager.h"
#include "platform/linux/DBusVPNPreferences.h"
#include "platform/linux/DBusVPNStatusNotificationCenter.h"
#include "platform/linux/DesktopUrlOpener.h"
#include "platform/linux/GuiKeyboardModifiers.h"
#include "platform/linux/LinuxHostInfo.h"
#include "platform/linux/ModuleHttpSession.h"
#include "platform/linux/PortalAppearance.h"
#include "platform/linux/SettingsUserDefaults.h"
#include "platform/linux/TunnelServiceBus.h"
#include "platform/linux/XdgAutostartLoginItems.h"
#include "platform/linux/keychain/SecretServiceKeychain.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QGuiApplication>

namespace tarvelock {

namespace {

// The tunnel service's side of the platform, kept for the life of the process as the model is.
struct TunnelPlatform {
    DBusVPNStatusNotificationCenter center;
    DBusVPNPreferences preferences{TunnelServiceBus::connection(), center};
    DBusSystemExtensionManager extensions{TunnelServiceBus::connection()};
};

} // namespace

AppModel& AppModel::shared()
{
    static AppModel* const model = [] {
        static TunnelPlatform tunnel;
        AppModelDependencies dependencies;
        dependencies.tunnel =
            std::make_unique<TunnelController>(tunnel.preferences, tunnel.center, tunnel.extensions);
        // HTTP is a module of its own, loaded when first used.
        dependencies.keychain = std::make_shared<SecretServiceKeychain>();
        dependencies.keychainWatch = std::make_shared<DBusKeychainWatch>(QDBusConnection::sessionBus());
        dependencies.defaults = std::make_shared<SettingsUserDefaults>();
        dependencies.http = std::make_shared<ModuleHttpSession>();
        dependencies.host = std::make_shared<LinuxHostInfo>();
        dependencies.urlOpener = std::make_shared<DesktopUrlOpener>();
        // The desktop facilities need the GUI application, which the shell creates first.
        if (auto* gui = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
            dependencies.pasteboard = std::make_shared<ClipboardPasteboard>(*gui->clipboard());
            dependencies.keyboard = std::make_shared<GuiKeyboardModifiers>();
            dependencies.appearance = std::make_shared<PortalAppearance>(QDBusConnection::sessionBus());
        }
        dependencies.loginItems =
            std::make_shared<XdgAutostartLoginItems>(QCoreApplication::applicationFilePath());
        dependencies.analyticsEndpoint = AnalyticsConfig::endpoint();
        dependencies.analyticsSiteID = AnalyticsConfig::siteID();
        // Never destroyed: tasks and views may still refer to it while the process exits.
        return new AppModel(std::move(dependencies));
    }();
    return *model;
}

} // namespace tarvelock
