#pragma once

#include "platform/StatusNotifierItem.h"

#include <QColor>
#include <QIcon>
#include <QImage>
#include <QPixmap>

#include <optional>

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
    // `edge`, when given, rings every shape, so that the icon stands out on a panel of any colour.
    static void drawMenuBarIcon(QPainter& painter, bool connected, const QColor& ink,
                                const std::optional<QColor>& edge = std::nullopt);
    static QPixmap pixmap(bool connected, const QColor& ink, qreal devicePixelRatio);
    // Holds the drawing at 1x, 2x and `devicePixelRatio`, so that each screen picks a sharp one.
    static QIcon icon(bool connected, const QColor& ink, qreal devicePixelRatio);
    // The drawing scaled to a square of `pixels`, with straight alpha.
    static QImage image(bool connected, const QColor& ink, int pixels,
                        const std::optional<QColor>& edge = std::nullopt);
    // The sizes status-area hosts ask for, each drawn at its own size: the common panel sizes
    // and the drawing's own size at 1x and at `devicePixelRatio`.
    static QList<StatusNotifierItem::Pixmap> hostPixmaps(bool connected, const QColor& ink,
                                                         qreal devicePixelRatio,
                                                         const std::optional<QColor>& edge = std::nullopt);
    // The width of the ring around the shapes, in the drawing's points.
    static constexpr qreal edgeWidth = 1;

    // The ink that stands out on `background`: `preferred` where it does, at 3:1 or more, else
    // black or white, whichever stands out more.
    static QColor legibleInk(const QColor& background, const QColor& preferred);
    // The contrast of two colours as the accessibility guidelines measure it, 1 to 21.
    static qreal contrast(const QColor& one, const QColor& other);

private:
    static void drawShapes(QPainter& painter, const QColor& ink, const std::optional<QColor>& edge);
};

} // namespace tarvelock
