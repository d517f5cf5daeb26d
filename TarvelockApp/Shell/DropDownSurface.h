#pragma once

#include <QPoint>

class QScreen;
class QWindow;

namespace tarvelock {

// How the drop-down reaches its place on a compositor that places windows itself (Wayland). Where
// the build has the layer shell and the compositor offers it (sway, Hyprland, KDE Plasma), the
// window becomes a surface anchored at a corner of the screen beside the bar; elsewhere it stays
// an ordinary window that the compositor places.
class DropDownSurface {
public:
    // Whether windows can be anchored here: checked once, against the compositor's globals.
    static bool available();
    // Anchors the not yet shown `window` at the corner of `screen` nearest `reference`, `gap`
    // away from the bar on that edge, so that it keeps that edge as it grows or shrinks. Returns
    // whether it did; when not, the compositor places the window.
    static bool anchor(QWindow& window, QScreen& screen, QPoint reference, int gap);
};

} // namespace tarvelock
