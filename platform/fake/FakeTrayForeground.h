#pragma once

#include "platform/TrayForeground.h"

namespace tarvelock {

// A tray whose foreground colour the test sets.
class FakeTrayForeground final : public TrayForeground {
public:
    std::optional<QColor> color() const override { return foreground; }

    std::optional<QColor> foreground;
};

} // namespace tarvelock
