#include "TarvelockApp/Views/Spinner.h"

#include "TarvelockApp/Style/Colors.h"

#include <QPainter>
#include <QTimer>

namespace tarvelock {

namespace {

constexpr int spokes = 8;
constexpr int stepMilliseconds = 100;

} // namespace

Spinner::Spinner(QWidget* parent)
    : QWidget(parent)
    , m_timer(new QTimer(this))
{
    setFixedSize(side, side);
    setAccessibleName(tr("In progress"));
    m_timer->setInterval(stepMilliseconds);
    connect(m_timer, &QTimer::timeout, this, [this] {
        m_step = (m_step + 1) % spokes;
        update();
    });
}

void Spinner::showEvent(QShowEvent* event)
{
    m_timer->start();
    QWidget::showEvent(event);
}

void Spinner::hideEvent(QHideEvent* event)
{
    // m_step is kept, so a spinner shown again goes on from the same spoke.
    m_timer->stop();
    QWidget::hideEvent(event);
}

void Spinner::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(QRectF(rect()).center());
    const QColor base = Colors::muted.current();
    for (int spoke = 0; spoke < spokes; ++spoke) {
        // The newest spoke is the darkest; the ones behind it fade out.
        const int age = (m_step - spoke + spokes) % spokes;
        QColor color = base;
        // With m_step at 2, spoke 2 has age 0 and full strength, while spoke 3 has age 7 and a
        // fifth of it.
        color.setAlphaF(base.alphaF() * (1.0 - 0.8 * age / (spokes - 1)));
        painter.setPen(QPen(color, 2, Qt::SolidLine, Qt::RoundCap));
        painter.save();
        painter.rotate(spoke * 360.0 / spokes);
        // The line runs from 3.5 to 6.5 points above the centre; its round cap adds 1, which stays
        // within the half side of 8.
        painter.drawLine(QPointF(0, -3.5), QPointF(0, -side / 2.0 + 1.5));
        painter.restore();
    }
}

} // namespace tarvelock
