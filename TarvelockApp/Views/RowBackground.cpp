/*
 * Paints a row's hover wash first and the hairline over it, then gives the painter back with the
 * state it came with.
 */
#include "TarvelockApp/Views/RowBackground.h"

#include "TarvelockApp/Style/Colors.h"
#include "TarvelockApp/Views/Rule.h"

#include <QPainter>
#include <QPainterPath>

namespace tarvelock {

void RowBackground::paint(QPainter& painter, const QRectF& row, qreal inset, qreal cornerRadius,
                          Position position, bool hover)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    if (hover) {
        QPainterPath wash;
        wash.addRoundedRect(row, cornerRadius, cornerRadius);
        painter.fillPath(wash, Colors::wash.current());
    }
    // The first row has no line; with an inset of 12, a 300-wide row's line is 276 wide.
    if (position == Position::following)
        Rule::paint(painter, QRectF(row.left() + inset, row.top(), row.width() - 2 * inset, 1));
    painter.restore();
}

} // namespace tarvelock
