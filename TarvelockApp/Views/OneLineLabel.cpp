#include "TarvelockApp/Views/OneLineLabel.h"

#include <QFontMetricsF>
#include <QMetaObject>

#include <cmath>

namespace tarvelock {

namespace {

// The fewest characters a shortened text keeps before its ellipsis.
constexpr int shortestKept = 3;

// Whole pixels that hold the text: the integer advance rounds, and a text given the rounded-down
// width would be shortened although it was measured to fit.
int widthOf(const QFont& font, const QString& text)
{
    return int(std::ceil(QFontMetricsF(font).horizontalAdvance(text)));
}

} // namespace

OneLineLabel::OneLineLabel(const QFont& font, AdaptiveColor color, QWidget* parent)
    : TextLabel(QString(), font, color, parent)
{
}

void OneLineLabel::setWholeText(const QString& text)
{
    m_whole = text;
    setText(text);
    setToolTip(QString());
    updateGeometry();
    // The layout gives the new text its width in a later turn; it is shortened once it has it.
    QMetaObject::invokeMethod(
        this, [this] { fit(); }, Qt::QueuedConnection);
}

QSize OneLineLabel::sizeHint() const
{
    return QSize(widthOf(font(), m_whole), fontMetrics().height()) + QSize(2 * margin(), 2 * margin());
}

QSize OneLineLabel::minimumSizeHint() const
{
    const int shortest = widthOf(font(), m_whole.left(shortestKept) + QChar(0x2026));
    return QSize(std::min(shortest, sizeHint().width()), sizeHint().height());
}

void OneLineLabel::resizeEvent(QResizeEvent* event)
{
    TextLabel::resizeEvent(event);
    fit();
}

void OneLineLabel::showEvent(QShowEvent* event)
{
    TextLabel::showEvent(event);
    fit();
}

void OneLineLabel::fit()
{
    if (!isVisible())
        return;
    const int width = contentsRect().width();
    const QString shown = widthOf(font(), m_whole) <= width
                              ? m_whole
                              : fontMetrics().elidedText(m_whole, Qt::ElideRight, width);
    setText(shown);
    setToolTip(shown == m_whole ? QString() : m_whole);
}

} // namespace tarvelock
