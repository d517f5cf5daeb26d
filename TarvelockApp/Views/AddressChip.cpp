/*
 * A capsule button that copies its address and confirms it for a while. m_copied selects the
 * label, its font and the accessible name, and setCopied() refreshes what depends on them. The
 * size hint and the painting both start from label() and labelFont(), and painting cuts the label
 * to the width the chip really got.
 */
#include "TarvelockApp/Views/AddressChip.h"

#include "TarvelockApp/Style/Colors.h"
#include "TarvelockApp/Style/Fonts.h"
#include "TarvelockApp/Style/PillStyle.h"
#include "TarvelockApp/Views/CopyToPasteboard.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>

#include <cmath>

namespace tarvelock {

namespace {

constexpr qreal textSize = 12;
constexpr qreal minimumTextWidth = 76;
constexpr qreal horizontalPadding = 10;
constexpr int chipHeight = 26;

} // namespace

AddressChip::AddressChip(Pasteboard& pasteboard, QWidget* parent)
    : HoverButton(parent)
    , m_pasteboard(pasteboard)
{
    setFocusPolicy(Qt::TabFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    connect(this, &QAbstractButton::clicked, this, &AddressChip::copy);
    setCopied(false);
}

void AddressChip::setAddress(const QString& address)
{
    m_address = address;
    // Passes the present state back in for its side effects: accessible name, size, tooltip and
    // painting all depend on the address. A "Copied" still showing stays until its timer ends.
    setCopied(m_copied);
}

QRectF AddressChip::textArea() const
{
    return QRectF(rect()).adjusted(horizontalPadding, 0, -horizontalPadding, 0);
}

QString AddressChip::shownLabel() const
{
    // A cut address reads as another, real address; an ellipsis in the middle keeps both ends.
    return QFontMetricsF(labelFont()).elidedText(label(), Qt::ElideMiddle, textArea().width());
}

void AddressChip::updateToolTip()
{
    const QString hint = tr("Copy this Mac's Device address");
    // While "Copied" is shown the label differs from the address without being cut, so that state
    // is ruled out first.
    const bool cut = !m_copied && shownLabel() != m_address;
    setToolTip(cut ? m_address + QLatin1Char('\n') + hint : hint);
}

void AddressChip::resizeEvent(QResizeEvent* event)
{
    HoverButton::resizeEvent(event);
    // The width decides whether the address is cut, and so whether the tooltip must carry it in
    // full.
    updateToolTip();
}

QFont AddressChip::labelFont() const
{
    return m_copied ? textFont(textSize, QFont::Medium) : monospacedFont(textSize);
}

QString AddressChip::label() const
{
    return m_copied ? tr("Copied") : m_address;
}

QSize AddressChip::sizeHint() const
{
    const qreal textWidth = QFontMetricsF(labelFont()).horizontalAdvance(label());
    // A label 60 wide gives 76 + 2 * 10 = 96, and one 100.4 wide gives 120.4, rounded up to 121.
    // Rounding down could leave too little room and elide an address that should fit.
    return QSize(int(std::ceil(std::max(minimumTextWidth, textWidth) + 2 * horizontalPadding)), chipHeight);
}

void AddressChip::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF area = rect();
    painter.setPen(Qt::NoPen);
    painter.setBrush(isHovered() ? Colors::washHover.current() : Colors::wash.current());
    painter.drawPath(PillStyle::capsule(area));
    if (showsFocus())
        PillStyle::paintFocusRing(painter, area);
    painter.setFont(labelFont());
    painter.setPen(Colors::ink.current());
    painter.drawText(textArea(), Qt::AlignCenter | Qt::TextSingleLine | Qt::TextForceLeftToRight,
                     shownLabel());
}

bool AddressChip::hitButton(const QPoint& position) const
{
    // The widget's corners outside the capsule take no clicks. Adding a half tests the pixel's
    // centre: (3, 12) is tested as (3.5, 12.5).
    return PillStyle::capsule(rect()).contains(QPointF(position) + QPointF(0.5, 0.5));
}

// With clicks at 0 and 1000 ms, the address returns at 1200 ms and the second reset at 2200 ms
// finds nothing left to change. The chip is the timer's context, so a pending reset is dropped if
// the chip is destroyed.
void AddressChip::copy()
{
    copyToPasteboard(m_pasteboard, m_address);
    setCopied(true);
    // Every click has its own reset, none cancels another: the first to run out wins.
    QTimer::singleShot(copiedMilliseconds, this, [this] { setCopied(false); });
}

void AddressChip::setCopied(bool copied)
{
    m_copied = copied;
    setAccessibleName(copied ? tr("Copied") : tr("Device address %1, copy").arg(m_address));
    updateGeometry();
    updateToolTip();
    update();
}

} // namespace tarvelock
