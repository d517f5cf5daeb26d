/*
 * Strokes two icons, each scaled to the largest square centred in the box it is given. Both take
 * their pen from glyphPen() and restore the painter's state when done.
 */
#include "TarvelockApp/Views/Glyphs.h"

#include <QPainter>
#include <QPainterPath>

namespace tarvelock::Glyphs {

namespace {

// Both glyphs are stroked at the weight of a regular symbol beside text of their size.
constexpr qreal strokeShare = 0.09;

QPen glyphPen(const QRectF& box, const QColor& color)
{
    // The stroke follows the size but is at least one unit wide: a side of 16 gives 1.44, a side
    // of 10 gives 1 rather than 0.9.
    QPen pen(color, std::max(1.0, strokeShare * std::min(box.width(), box.height())));
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    return pen;
}

QRectF square(const QRectF& box)
{
    const qreal side = std::min(box.width(), box.height());
    return QRectF(box.center().x() - side / 2, box.center().y() - side / 2, side, side);
}

} // namespace

void exclamationCircle(QPainter& painter, const QRectF& box, const QColor& color)
{
    const QRectF area = square(box);
    const qreal side = area.width();
    const QPen pen = glyphPen(area, color);
    // A stroke lies half on each side of its path, so half its width is taken off to keep the ring
    // inside the square.
    const qreal inset = pen.widthF() / 2;

    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(area.adjusted(inset, inset, -inset, -inset));

    const qreal x = area.center().x();
    painter.drawLine(QPointF(x, area.top() + 0.27 * side), QPointF(x, area.top() + 0.56 * side));
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    // This is a radius, and the pen is off so that nothing widens it: 0.6 * 1.44 + 0.02 * 16,
    // about 1.18, for a side of 16.
    const qreal dot = 0.6 * pen.widthF() + 0.02 * side;
    painter.drawEllipse(QPointF(x, area.top() + 0.72 * side), dot, dot);
    painter.restore();
}

void arrowUpRight(QPainter& painter, const QRectF& box, const QColor& color)
{
    const QRectF area = square(box);
    const QPen pen = glyphPen(area, color);
    const qreal inset = pen.widthF() / 2;
    const QRectF inner = area.adjusted(inset, inset, -inset, -inset);

    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawLine(inner.bottomLeft(), inner.topRight());
    // One path rather than two lines, so that the corner gets the pen's round join. Both arms are
    // 0.7 of the side long.
    QPainterPath head;
    head.moveTo(inner.left() + 0.3 * inner.width(), inner.top());
    head.lineTo(inner.topRight());
    head.lineTo(inner.right(), inner.top() + 0.7 * inner.height());
    painter.drawPath(head);
    painter.restore();
}

} // namespace tarvelock::Glyphs
