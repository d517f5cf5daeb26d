#pragma once

#include "platform/TrayForeground.h"

namespace tarvelock {

// Reads _NET_SYSTEM_TRAY_COLORS from the window that owns the screen's system tray selection.
// Off X11 there is none.
class X11TrayForeground final : public TrayForeground {
public:
    std::optional<QColor> color() const override;
};

} // namespace tarvelock
