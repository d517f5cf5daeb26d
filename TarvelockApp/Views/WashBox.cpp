/*
 * Asks for the wash colour's current value at every paint instead of keeping a brush, and fills
 * without an outline.
 */
#include "TarvelockApp/Views/WashBox.h"

#include "TarvelockApp/Style/Colors.h"

#include <QPainter>

namespace tarvelock {

void WashBox::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Colors::wash.current());
    painter.drawRoundedRect(rect(), cornerRadius, cornerRadius);
}

} // namespace tarvelock
