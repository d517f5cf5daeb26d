#pragma once

#include <QColor>

#include <optional>

namespace tarvelock {

// The colour an X11 system tray asks its icons to be drawn in, so that they stand out on it.
class TrayForeground {
public:
    virtual ~TrayForeground() = default;

    // The tray's foreground colour, where a tray runs and names one.
    virtual std::optional<QColor> color() const = 0;
};

} // namespace tarvelock
