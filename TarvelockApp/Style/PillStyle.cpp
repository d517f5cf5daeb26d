/*
 * Measures, draws and hit-tests a capsule-shaped button. PillStyle::paint places the capsule,
 * applies the press scale, then draws either straight to the painter or, when dimmed, through an
 * offscreen image; paintOpaque does the drawing on both routes. PillButton supplies the State from
 * its hover, enabled, focus and scale values, and its animation changes m_scale and asks for a
 * repaint at each step.
 */
#include "TarvelockApp/Style/PillStyle.h"

#include "TarvelockApp/Style/Colors.h"
#include "TarvelockApp/Style/Fonts.h"

#include <QEasingCurve>
#include <QEvent>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QVariantAnimation>

#include <cmath>

namespace tarvelock {

namespace {

constexpr qreal labelSize = 13;
constexpr qreal hoverOpacity = 0.88;
constexpr qreal disabledOpacity = 0.4;
constexpr qreal pressedScale = 0.96;
constexpr int pressMilliseconds = 120;
constexpr qreal focusRingWidth = 2;

// Shared by measuring and drawing: if the two used different fonts, the label would no longer fit
// its padding.
QFont labelFont()
{
    return textFont(labelSize, QFont::Medium);
}

} // namespace

QSizeF PillStyle::sizeFor(const QString& label) const
{
    const QFontMetricsF metrics(labelFont());
    return QSizeF(metrics.horizontalAdvance(label) + 2 * horizontalPadding,
                  std::max(minimumHeight, metrics.height()));
}

// Hover counts only while enabled, so the two factors never combine: an enabled primary button
// under the pointer gives 0.88, a disabled one 0.4 with or without hover. The secondary kind shows
// hover through fill instead.
qreal PillStyle::opacity(const State& state) const
{
    const qreal hover = kind == Kind::primary && state.hover && state.enabled ? hoverOpacity : 1;
    const qreal enabled = state.enabled ? 1 : disabledOpacity;
    return hover * enabled;
}

// Clamps to `rect` and centres what is left. A padded label of 64 by 30 in a 100 by 40 rect at the
// origin lands at (18, 5).
QRectF PillStyle::capsuleRect(const QRectF& rect, const QString& label) const
{
    const QSizeF padded = sizeFor(label);
    const qreal width = fullWidth ? rect.width() : std::min(padded.width(), rect.width());
    const qreal height = std::min(padded.height(), rect.height());
    return QRectF(rect.center().x() - width / 2, rect.center().y() - height / 2, width, height);
}

QColor PillStyle::fill(const State& state) const
{
    if (kind == Kind::primary)
        return Colors::ink;
    return state.hover ? Colors::washHover : Colors::wash;
}

QColor PillStyle::labelColor() const
{
    return kind == Kind::primary ? Colors::onInk : Colors::ink;
}

QPainterPath PillStyle::capsule(const QRectF& rect)
{
    QPainterPath path;
    const qreal radius = rect.height() / 2;
    path.addRoundedRect(rect, radius, radius);
    return path;
}

void PillStyle::paintFocusRing(QPainter& painter, const QRectF& rect)
{
    // The pen straddles its path, so insetting by half its width, here 1, keeps the stroke within
    // the capsule.
    const qreal inset = focusRingWidth / 2;
    painter.save();
    painter.setPen(QPen(QColor(Colors::accent), focusRingWidth));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(capsule(rect.adjusted(inset, inset, -inset, -inset)));
    painter.restore();
}

void PillStyle::paint(QPainter& painter, const QRectF& rect, const QString& label, const State& state) const
{
    const QRectF pill = capsuleRect(rect, label);
    painter.save();
    if (state.scale != 1) {
        // Moving the centre to the origin and back makes the capsule shrink about its own middle,
        // not the painter's origin.
        painter.translate(pill.center());
        painter.scale(state.scale, state.scale);
        painter.translate(-pill.center());
    }
    const qreal alpha = opacity(state);
    // Exact comparison works because full opacity is the product 1 * 1, with no rounding.
    if (alpha == 1) {
        paintOpaque(painter, pill, label, state);
        painter.restore();
        return;
    }
    // A dimmed button fades as one picture: drawn on their own at the opacity, the capsule would
    // show through the label and tint it. The picture is made in the device's own pixels so that
    // it lands on them unscaled.
    const QTransform toDevice = painter.deviceTransform();
    // Rounds outward, so edge pixels the capsule covers only partly still get room in the image.
    // The press scale is already included in `toDevice`.
    const QRect pixels = toDevice.mapRect(pill).toAlignedRect();
    // An empty size would give a null image, which a painter cannot draw on.
    if (pixels.isEmpty()) {
        painter.restore();
        return;
    }
    QImage layer(pixels.size(), QImage::Format_ARGB32_Premultiplied);
    layer.fill(Qt::transparent);
    {
        // The inner scope ends this painter before `layer` is drawn below.
        QPainter picture(&layer);
        // Shifts device coordinates so that the corner of `pixels` becomes the image's origin:
        // device pixel (40, 12) goes to (0, 0) when `pixels` starts there.
        picture.setTransform(toDevice * QTransform::fromTranslate(-pixels.x(), -pixels.y()));
        paintOpaque(picture, pill, label, state);
    }
    // The bracketed product is what the painter applies after its world transform, such as the
    // device pixel ratio. Using its inverse as the world transform cancels it, so drawImage
    // coordinates are device pixels.
    const QTransform deviceToWorld = (painter.worldTransform().inverted() * toDevice).inverted();
    painter.setWorldTransform(deviceToWorld);
    // Multiplied in, so an opacity the caller had already set still counts.
    painter.setOpacity(painter.opacity() * alpha);
    painter.drawImage(pixels.topLeft(), layer);
    painter.restore();
}

// Leaves pen, brush, font and hints changed; paint restores its painter afterwards, and the
// offscreen one is discarded.
void PillStyle::paintOpaque(QPainter& painter, const QRectF& pill, const QString& label,
                            const State& state) const
{
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill(state));
    painter.drawPath(capsule(pill));
    if (state.focused)
        paintFocusRing(painter, pill);
    painter.setFont(labelFont());
    painter.setPen(labelColor());
    painter.drawText(pill, Qt::AlignCenter | Qt::TextSingleLine, label);
}

PillButton::PillButton(const QString& text, PillStyle::Kind kind, QWidget* parent)
    : HoverButton(parent)
    , m_press(new QVariantAnimation(this))
{
    m_style.kind = kind;
    setText(text);
    // Tab reaches the button and Space presses it; a click does not move the focus.
    setFocusPolicy(Qt::TabFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);

    QEasingCurve curve(QEasingCurve::BezierSpline);
    curve.addCubicBezierSegment(QPointF(0.2, 0), QPointF(0, 1), QPointF(1, 1));
    m_press->setEasingCurve(curve);
    m_press->setDuration(pressMilliseconds);
    connect(m_press, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        m_scale = value.toReal();
        update();
    });
    connect(this, &QAbstractButton::pressed, this, [this] { animateScale(pressedScale); });
    connect(this, &QAbstractButton::released, this, [this] { animateScale(1); });
}

PillStyle::State PillButton::state() const
{
    return PillStyle::State{isHovered(), isEnabled(), m_scale, showsFocus()};
}

QSize PillButton::sizeHint() const
{
    const QSizeF size = m_style.sizeFor(text());
    return QSize(int(std::ceil(size.width())), int(std::ceil(size.height())));
}

void PillButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    m_style.paint(painter, rect(), text(), state());
}

// Tests the pixel's centre, hence the half-pixel offset. The press scale is left out, so the hit
// area does not shrink under a pointer held near the edge.
bool PillButton::hitButton(const QPoint& position) const
{
    return PillStyle::capsule(m_style.capsuleRect(rect(), text()))
        .contains(QPointF(position) + QPointF(0.5, 0.5));
}

void PillButton::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::EnabledChange)
        update();
    QAbstractButton::changeEvent(event);
}

void PillButton::animateScale(qreal target)
{
    m_press->stop();
    // Starting from the current scale avoids a jump when a release interrupts the press: at 0.98
    // the button grows from 0.98 to 1.
    m_press->setStartValue(m_scale);
    m_press->setEndValue(target);
    m_press->start();
}

} // namespace tarvelock
