#include "TarvelockApp/Views/SkeletonRows.h"

#include "TarvelockApp/Style/Colors.h"
#include "TarvelockApp/Style/StatusDot.h"
#include "TarvelockApp/Views/Mirror.h"

#include <QEasingCurve>
#include <QPainter>
#include <QVariantAnimation>

#include <cmath>

namespace tarvelock {

namespace {

constexpr qreal rowSpacing = 14;
// The stack's default spacing between the shapes of a row.
constexpr qreal shapeSpacing = 8;
constexpr qreal barHeight = 10;
constexpr qreal barRadius = 4;
constexpr qreal firstBarWidth = 90;
constexpr qreal barWidthStep = 20;
constexpr qreal trailingBarWidth = 90;
constexpr qreal dimOpacity = 0.5;

// Maps 0..1 onto 0..1, slow at both ends: 0.25 gives 0.125, 0.5 gives 0.5 and 0.75 gives 0.875.
qreal inOutQuad(qreal t)
{
    return t < 0.5 ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
}

// One loop of the pulse is the way to half opacity and back, each half eased in and out, so an
// endlessly looping animation alternates its direction.
qreal thereAndBack(qreal progress)
{
    // At progress 0.25 this gives 0.5, an opacity of 0.75; at 0.5 it gives 1, the dimmest point;
    // at 1 it is back at 0, so the next loop joins without a jump.
    return progress < 0.5 ? inOutQuad(2 * progress) : inOutQuad(2 - 2 * progress);
}

} // namespace

SkeletonRows::SkeletonRows(QWidget* parent)
    : QWidget(parent)
    , m_pulse(new QVariantAnimation(this))
{
    setAccessibleName(tr("Connecting"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);

    QEasingCurve curve;
    curve.setCustomType(thereAndBack);
    m_pulse->setEasingCurve(curve);
    m_pulse->setStartValue(1.0);
    m_pulse->setEndValue(dimOpacity);
    m_pulse->setDuration(2 * pulseMilliseconds);
    m_pulse->setLoopCount(-1);
    connect(m_pulse, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        m_opacity = value.toReal();
        update();
    });
}

std::array<SkeletonRows::Row, SkeletonRows::rowCount> SkeletonRows::rows(qreal width)
{
    std::array<Row, rowCount> result;
    for (int i = 0; i < rowCount; ++i) {
        // The tops fall at 0, 24 and 48, and the dot is centred on its bar's height.
        const qreal top = i * (barHeight + rowSpacing);
        const qreal middle = top + barHeight / 2;
        const qreal dot = StatusDot::diameter;
        Row& row = result[std::size_t(i)];
        row.dot = QRectF(0, middle - dot / 2, dot, dot);
        row.bar = QRectF(dot + shapeSpacing, top, firstBarWidth + barWidthStep * i, barHeight);
        // The trailing bar ends at the right edge, at 310 to 400 in a width of 400. In a narrow
        // widget it stops 8 points after the leading bar and runs past the edge rather than
        // overlap.
        const qreal trailingLeft = std::max(row.bar.right() + shapeSpacing, width - trailingBarWidth);
        row.trailingBar = QRectF(trailingLeft, top, trailingBarWidth, barHeight);
    }
    return result;
}

bool SkeletonRows::isPulsing() const
{
    return m_pulse->state() == QAbstractAnimation::Running;
}

QSize SkeletonRows::sizeHint() const
{
    // A width of zero pushes the trailing bars up against the leading ones, the tightest layout.
    // The last row has the longest bar and the lowest edge, so it alone gives the size; the height
    // is 58.
    const auto shapes = rows(0);
    const QRectF& last = shapes.back().trailingBar;
    return QSize(int(std::ceil(last.right())), int(std::ceil(last.bottom())));
}

void SkeletonRows::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setOpacity(m_opacity);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Colors::wash.current());
    for (Row row : rows(width())) {
        for (auto* shape : {&row.dot, &row.bar, &row.trailingBar})
            *shape = Mirror::rect(*shape, rect());
        StatusDot::paint(painter, row.dot.topLeft(), Colors::wash.current(), false);
        painter.drawRoundedRect(row.bar, barRadius, barRadius);
        painter.drawRoundedRect(row.trailingBar, barRadius, barRadius);
    }
}

void SkeletonRows::showEvent(QShowEvent* event)
{
    // Stopping first makes start() begin a new loop, as a running animation ignores it.
    m_pulse->stop();
    m_opacity = 1;
    m_pulse->start();
    QWidget::showEvent(event);
}

void SkeletonRows::hideEvent(QHideEvent* event)
{
    m_pulse->stop();
    m_opacity = 1;
    QWidget::hideEvent(event);
}

} // namespace tarvelock
