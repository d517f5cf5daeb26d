#pragma once

#include <QList>
#include <QPoint>
#include <QString>

#include <functional>

namespace tarvelock {

// The client's item in a desktop's status area, shown by a host that watches for such items
// (most panels of today's desktops, on X11 and on Wayland), with its right-click menu.
class StatusNotifierItem {
public:
    // One size of the icon: its pixels row by row, each 0xAARRGGBB with straight alpha.
    struct Pixmap {
        int width = 0;
        int height = 0;
        QList<quint32> argb;

        friend bool operator==(const Pixmap&, const Pixmap&) = default;
    };

    // What the host shows of the item. A host that finds `iconName` in its icon theme, or in
    // `iconThemePath`, draws that, recoloured for its panel where the name is a symbolic one;
    // other hosts draw `icon`.
    struct Look {
        QString title;
        QString toolTip;
        QList<Pixmap> icon;
        QString iconName = {};
        QString iconThemePath = {};

        friend bool operator==(const Look&, const Look&) = default;
    };

    // One entry of the right-click menu; a separator has no label. Ids stay with their action,
    // so a host learns of a relabelled entry without reading the whole menu again.
    struct MenuEntry {
        int id = 0;
        QString label;
        bool enabled = true;
        bool separator = false;

        friend bool operator==(const MenuEntry&, const MenuEntry&) = default;
    };

    // Positions are in the host's screen coordinates, where the user clicked.
    struct Handlers {
        // The host's watcher took the item: at first and again after each restart of the watcher.
        std::function<void()> registered;
        // The host read the item's icon, by name or as pixels, so it can draw it; on each read.
        std::function<void()> iconRead;
        std::function<void(QPoint)> activate;
        std::function<void(QPoint)> secondaryActivate;
        std::function<void(QPoint)> contextMenu;
        std::function<void(int id)> menuTriggered;
    };

    virtual ~StatusNotifierItem() = default;

    // Whether a watcher with a host is on the bus now, so that an item would be shown.
    virtual bool hostAvailable() const = 0;
    // Whether the host that took the item draws a symbolic icon name in its panel's own colours;
    // one known to draw it as it is gets only the pixmaps.
    virtual bool hostRecoloursIcons() const = 0;
    virtual void setHandlers(Handlers handlers) = 0;
    // Publishes the item and registers it with the watcher, now and whenever the watcher returns.
    virtual void show() = 0;
    // Tells the host of what changed only.
    virtual void setLook(const Look& look) = 0;
    virtual void setMenu(const QList<MenuEntry>& entries) = 0;
};

} // namespace tarvelock
