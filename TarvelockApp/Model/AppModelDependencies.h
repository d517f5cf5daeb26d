#pragma once

#include "TarvelockApp/TunnelController/TunnelController.h"

#include "TarvelockCore/Sleep.h"

#include "platform/Appearance.h"
#include "platform/HostInfo.h"
#include "platform/HttpSession.h"
#include "platform/KeyboardModifiers.h"
#include "platform/Keychain.h"
#include "platform/KeychainWatch.h"
#include "platform/LoginItems.h"
#include "platform/Pasteboard.h"
#include "platform/UrlOpener.h"
#include "platform/UserDefaults.h"

#include <QDateTime>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace tarvelock {

// Everything the app model works with, handed over at construction so that a test can build
// the model over fakes. The model keeps each piece for its whole life.
struct AppModelDependencies {
    std::unique_ptr<TunnelController> tunnel;
    std::shared_ptr<Keychain> keychain;
    // News that a store that could not be read may be readable now; may stay empty.
    std::shared_ptr<KeychainWatch> keychainWatch;
    std::shared_ptr<UserDefaults> defaults;
    // The shared HTTP session, for the Panel and the usage collector.
    std::shared_ptr<HttpSession> http;
    std::shared_ptr<HostInfo> host;
    std::shared_ptr<UrlOpener> urlOpener;
    // The desktop facilities the views reach through the model: they may stay empty for a
    // model that no view is built on.
    std::shared_ptr<Pasteboard> pasteboard;
    std::shared_ptr<KeyboardModifiers> keyboard;
    std::shared_ptr<LoginItems> loginItems;
    std::shared_ptr<Appearance> appearance;
    // The wall clock that sign-in deadlines are measured against.
    std::function<QDateTime()> now = [] { return QDateTime::currentDateTimeUtc(); };
    SleepFunction sleep = realSleep();
    // Sign-out's bounds: the whole of it, the Panel's share and the wait for the engine and the
    // tunnel's stop; none keeps the standard AppModel::signOut…Timeout. Tests shorten them.
    std::optional<double> signOutTimeout;
    std::optional<double> signOutPanelTimeout;
    std::optional<double> signOutStopTimeout;
    // Creates the sign-in window on first use and brings it to the front; closes it when it exists.
    std::function<void()> openSignInWindow;
    std::function<void()> closeSignInWindow;
    // Where usage events go; an empty endpoint sends none.
    QString analyticsEndpoint;
    QString analyticsSiteID;
};

} // namespace tarvelock
