/*
 * Fills a 1-point line in the hairline color; the widget's own painting goes through the static
 * function other views call, so both look alike.
 */
#include "TarvelockApp/Views/Rule.h"

#include "TarvelockApp/Style/Colors.h"

#include <QPainter>

namespace tarvelock {

namespace {

constexpr int thickness = 1;

} // namespace

Rule::Rule(QWidget* parent)
    : QWidget(parent)
{
    setFixedHeight(thickness);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void Rule::paint(QPainter& painter, const QRectF& line)
{
    // The height of `line` is ignored.
    painter.fillRect(QRectF(line.left(), line.top(), line.width(), thickness), Colors::hairline.current());
}

void Rule::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    paint(painter, rect());
}

} // namespace tarvelock
