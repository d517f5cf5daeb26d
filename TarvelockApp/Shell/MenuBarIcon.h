#pragma once

#include "platform/StatusNotifierItem.h"

#include <QColor>
#include <QIcon>
#include <QImage>
#include <QPixmap>

class QPainter;

namespace tarvelock {

// The tray's picture of the client: an S-shaped lane between two dots, full when connected and
// dimmed otherwise. Linux trays do not tint a template image, so it is drawn in a given colour.
class MenuBarIcon {
public:
    static constexpr qreal size = 18;
    static constexpr qreal connectedAlpha = 1.0;
    static constexpr qreal dimmedAlpha = 0.45;

    // Draws into an 18 x 18 point space whose origin is the top left, y growing downwards.
    static void drawMenuBarIcon(QPainter& painter, bool connected, const QColor& ink);
    static QPixmap pixmap(bool connected, const QColor& ink, qreal devicePixelRatio);
    // Holds the drawing at 1x, 2x and `devicePixelRatio`, so that each screen picks a sharp one.
    static QIcon icon(bool connected, const QColor& ink, qreal devicePixelRatio);
    // The drawing scaled to a square of `pixels`, with straight alpha.
    static QImage image(bool connected, const QColor& ink, int pixels);
    // The sizes status-area hosts ask for, each drawn at its own size: the common panel sizes
    // and the drawing's own size at 1x and at `devicePixelRatio`.
    static QList<StatusNotifierItem::Pixmap> hostPixmaps(bool connected, const QColor& ink,
                                                         qreal devicePixelRatio);

private:
    static void drawShapes(QPainter& painter, const QColor& ink);
};

} // namespace tarvelock
