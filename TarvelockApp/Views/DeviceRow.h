#pragma once

#include "TarvelockApp/Style/AdaptiveColor.h"

#include "TarvelockKit/Status/Device.h"

#include <QRectF>
#include <QString>

class QPainter;

namespace tarvelock {

// How one Device of the Network is drawn in the panel's list: its dot, its name cut at the end,
// how it is reached and its address in a box that lines addresses up on their right end. The
// list paints only the rows it shows, so a Network of any size costs the same to draw.
class DeviceRow {
public:
    static constexpr qreal verticalPadding = 8;
    static constexpr qreal horizontalPadding = 6;
    static constexpr qreal spacing = 10;
    static constexpr qreal minimumGap = 8;
    static constexpr qreal addressBoxWidth = 96;
    static constexpr qreal cornerRadius = 8;

    struct ConnectionText {
        QString text;
        AdaptiveColor color;
    };

    // Where the parts of a row go inside the row's rectangle.
    struct Layout {
        QRectF dot;
        QRectF name;
        QRectF connection;
        QRectF address;
    };

    static ConnectionText connectionText(const Device& device);
    static QString toolTip(const Device& device);
    // What assistive technology reads for the row: name, connection and address.
    static QString accessibleText(const Device& device);

    // Every Device row has the same height.
    static int height();
    static Layout layout(const QRectF& row, const Device& device);
    static void paint(QPainter& painter, const QRectF& row, const Device& device, bool first, bool hover);
};

} // namespace tarvelock
