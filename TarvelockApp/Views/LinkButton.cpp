/*
 * Makes a button that looks and reads as a text link and passes its target to the opener when
 * clicked. The constructor sets up role, text, font and click handling, and paintEvent draws the
 * text itself, fainter while pressed and underlined while focused.
 */
#include "TarvelockApp/Views/LinkButton.h"

#include "TarvelockApp/Style/AccessibleButton.h"
#include "TarvelockApp/Style/Colors.h"
#include "TarvelockApp/Style/Fonts.h"
#include "TarvelockApp/Style/HiddenFromAccessibility.h"

#include "platform/UrlOpener.h"

#include <QPainter>

namespace tarvelock {

LinkButton::LinkButton(const QString& text, QUrl target, UrlOpener& opener, QWidget* parent)
    : QAbstractButton(parent)
    , m_target(std::move(target))
{
    // Read as a link, as it is one; before the text is set, which asks for the interface.
    AccessibleButton::install();
    setAccessibleRole(*this, QAccessible::Link);
    setText(text);
    setFont(textFont(13, QFont::Medium));
    setCursor(Qt::PointingHandCursor);
    // Tab reaches the link but a mouse click does not focus it, so clicking alone brings up no
    // underline.
    setFocusPolicy(Qt::TabFocus);
    setToolTip(m_target.toString());
    // The opener is captured by reference and must outlive the button's last click.
    connect(this, &QAbstractButton::clicked, this, [this, &opener] { opener.open(m_target); });
}

QSize LinkButton::sizeHint() const
{
    const QFontMetrics metrics(font());
    return {metrics.horizontalAdvance(text()) + 1, metrics.height()};
}

void LinkButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QColor color = Colors::accent.current();
    if (isDown())
        color.setAlphaF(color.alphaF() * 0.7);
    painter.setPen(color);
    painter.setFont(font());
    painter.drawText(rect(), Qt::AlignLeft | Qt::AlignVCenter, text());
    if (hasFocus()) {
        const QFontMetrics metrics(font());
        // The first term is the baseline of the centred text, and the line goes 1.5 below it:
        // height 20, ascent 12 and descent 4 give 14, so 15.5.
        const qreal baseline = (height() + metrics.ascent() - metrics.descent()) / 2.0 + 1.5;
        painter.drawLine(QPointF(0, baseline), QPointF(width(), baseline));
    }
}

} // namespace tarvelock
