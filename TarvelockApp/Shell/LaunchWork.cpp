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
    defaults.setBool(askedLoginItemKey, true);
    try {
        loginItems.registerApp();
    } catch (...) {
        // Background work fails silently.
    }
}

} // namespace tarvelock
