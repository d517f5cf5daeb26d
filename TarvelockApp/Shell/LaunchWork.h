#pragma once

#include <QString>

namespace tarvelock {

class AppModel;
class LoginItems;
class UserDefaults;

// What a normal launch does once the event loop runs: starts the model and, on the very first
// launch of this user's settings, registers the client to open at login.
class LaunchWork {
public:
    static inline const QString askedLoginItemKey = QStringLiteral("askedLoginItem");

    LaunchWork() = delete;

    static void run(AppModel& model);
    // The flag is set before the registration is tried, so a registration that fails (or
    // crashes the process) is never tried again; the Settings window can still turn it on. With
    // settings that cannot be written nothing is registered.
    static void registerOnFirstLaunch(UserDefaults& defaults, LoginItems& loginItems);
};

} // namespace tarvelock
