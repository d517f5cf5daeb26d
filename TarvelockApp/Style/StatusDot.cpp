#include "TarvelockApp/Style/StatusDot.h"

#include <QPainter>

#include <cmath>

namespace tarvelock {

StatusDot::StatusDot(QWidget* parent)
    : QWidget(parent)
{
    setFixedSize(sizeHint());
}

void StatusDot::setColor(const AdaptiveColor& color)
{
    m_color = color;
    update();
}

void StatusDot::setHollow(bool hollow)
{
    if (m_hollow == hollow)
        return;
    m_hollow = hollow;
    update();
}

void StatusDot::paint(QPainter& painter, QPointF origin, const QColor& color, bool hollow)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // A dot that starts between device pixels is smeared over one more of them and looks soft;
    // its corner goes to the nearest whole pixel, at any number of pixels per point.
    const QTransform toDevice = painter.deviceTransform();
    const QPointF corner = toDevice.map(origin);
    const QPointF snapped = toDevice.inverted().map(QPointF(std::round(corner.x()), std::round(corner.y())));
    const QRectF circle(snapped, QSizeF(diameter, diameter));
    if (hollow) {
        // The stroke is centred on its path, so the path is inset by half the width to keep the
        // whole ring inside the dot's circle.
        const qreal inset = ringWidth / 2;
        painter.setPen(QPen(color, ringWidth));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(circle.adjusted(inset, inset, -inset, -inset));
    } else {
        painter.setPen(Qt::NoPen);
        painter.setBrush(color);
        painter.drawEllipse(circle);
    }
    painter.restore();
}

QSize StatusDot::sizeHint() const
{
    return QSize(int(diameter), int(diameter));
}

void StatusDot::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    paint(painter, QPointF(0, 0), m_color.current(), m_hollow);
}

} // namespace tarvelock
