#pragma once

#include <QRectF>

class QPainter;

namespace tarvelock {

// What every painted row of the panel's lists draws under its content: the rounded hover wash,
// and a hairline along its top, inset by the row's padding, that parts it from the row above.
class RowBackground {
public:
    enum class Position { first, following };

    static void paint(QPainter& painter, const QRectF& row, qreal inset, qreal cornerRadius,
                      Position position, bool hover);
};

} // namespace tarvelock
