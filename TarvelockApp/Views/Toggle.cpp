#include "TarvelockApp/Views/Toggle.h"

#include "TarvelockApp/Style/Colors.h"

#include <QFocusEvent>
#include <QPainter>
#include <QPainterPath>

namespace tarvelock {

namespace {

constexpr qreal knobInset = 2;
constexpr qreal focusRingWidth = 2;

} // namespace

Toggle::Toggle(QWidget* parent)
    : QAbstractButton(parent)
{
    setCheckable(true);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QSize Toggle::sizeHint() const
{
    return trackSize + QSize(2 * focusRoom, 2 * focusRoom);
}

QRectF Toggle::trackRect() const
{
    // Centring keeps the track in place even if the widget gets a size other than its hint.
    QRectF track(QPointF(0, 0), QSizeF(trackSize));
    track.moveCenter(QRectF(rect()).center());
    return track;
}

void Toggle::focusInEvent(QFocusEvent* event)
{
    // The ring marks focus reached from the keyboard only, as a click already shows where it is.
    m_keyboardFocus = event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason ||
                      event->reason() == Qt::ShortcutFocusReason;
    QAbstractButton::focusInEvent(event);
}

void Toggle::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (!isEnabled())
        painter.setOpacity(0.4);

    const QRectF track = trackRect();
    const qreal radius = track.height() / 2;
    QColor offTrack = Colors::ink.current();
    offTrack.setAlphaF(isDown() ? 0.22 : 0.16);
    QColor onTrack = Colors::accent.current();
    if (isDown())
        onTrack = onTrack.darker(110);

    painter.setPen(Qt::NoPen);
    painter.setBrush(isChecked() ? onTrack : offTrack);
    painter.drawRoundedRect(track, radius, radius);

    const qreal knob = track.height() - 2 * knobInset;
    // On is toward the end of the line: the right, or the left in a right-to-left language.
    const bool knobAtRight = isChecked() != isRightToLeft();
    const qreal knobX = knobAtRight ? track.right() - knobInset - knob : track.left() + knobInset;
    const QRectF knobRect(knobX, track.top() + knobInset, knob, knob);
    QColor knobShadow(0, 0, 0, 40);
    painter.setBrush(knobShadow);
    painter.drawEllipse(knobRect.translated(0, 0.5));
    painter.setBrush(QColor(Qt::white));
    painter.drawEllipse(knobRect);

    if (hasFocus() && m_keyboardFocus) {
        // The ring stands a point off the track, so that the background between them sets it
        // apart from a track in the same accent.
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(Colors::accent.current(), focusRingWidth));
        const qreal offset = focusRoom - focusRingWidth / 2;
        const QRectF outer = track.adjusted(-offset, -offset, offset, offset);
        painter.drawRoundedRect(outer, outer.height() / 2, outer.height() / 2);
    }
}

} // namespace tarvelock
