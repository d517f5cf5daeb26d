#pragma once

#include <functional>

namespace tarvelock {

// What the menu panel cannot do by itself and asks of the application shell.
struct MenuPanelActions {
    std::function<void()> openSettings;
    std::function<void()> quit;
};

} // namespace tarvelock
