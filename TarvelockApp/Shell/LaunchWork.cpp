#include "TarvelockApp/Shell/LaunchWork.h"

#include "TarvelockApp/Model/AppModel.h"

namespace tarvelock {

void LaunchWork::run(AppModel& model)
{
    model.start();
    registerOnFirstLaunch(model.defaults(), model.loginItems());
}

void LaunchWork::registerOnFirstLaunch(UserDefaults& defaults, LoginItems& loginItems)
{
    if (defaults.boolValue(askedLoginItemKey).value_or(false))
        return;
    // Unless the flag is kept, every launch would register again a login item the user removed.
    if (!defaults.setBool(askedLoginItemKey, true))
        return;
    try {
        loginItems.registerApp();
    } catch (...) {
        // Background work fails silently.
    }
}

} // namespace tarvelock
