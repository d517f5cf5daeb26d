#include "TarvelockApp/Views/Card.h"

#include "TarvelockApp/Style/Colors.h"

#include <QPainter>
#include <QVBoxLayout>

namespace tarvelock {

Card::Card(QWidget* parent)
    : QWidget(parent)
    , m_content(new QVBoxLayout(this))
{
    m_content->setSpacing(0);
    m_content->setContentsMargins(sidePadding, 0, sidePadding, 0);
}

void Card::paintSurface(QPainter& painter, const QRectF& area, qreal radius)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Colors::cardFill.current());
    painter.drawRoundedRect(area, radius, radius);
    // The stroke lies inside the edge: a 1-point pen on a path inset by half its width.
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(Colors::hairline.current(), 1));
    const QRectF inner = area.adjusted(0.5, 0.5, -0.5, -0.5);
    painter.drawRoundedRect(inner, radius - 0.5, radius - 0.5);
    painter.restore();
}

void Card::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    paintSurface(painter, rect());
}

} // namespace tarvelock
