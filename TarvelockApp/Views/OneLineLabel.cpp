#include "TarvelockApp/Views/OneLineLabel.h"

#include <QFontMetrics>
#include <QMetaObject>

namespace tarvelock {

namespace {

// The fewest characters a shortened text keeps before its ellipsis.
constexpr int shortestKept = 3;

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
    const QFontMetrics metrics(font());
    return QSize(metrics.horizontalAdvance(m_whole), metrics.height()) + QSize(2 * margin(), 2 * margin());
}

QSize OneLineLabel::minimumSizeHint() const
{
    const QFontMetrics metrics(font());
    const int shortest = metrics.horizontalAdvance(m_whole.left(shortestKept) + QChar(0x2026));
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
    // Measured as the size hint measures it: eliding measures shaped scripts a little wider.
    const int room = contentsRect().width();
    const QString shown = fontMetrics().horizontalAdvance(m_whole) <= room
                              ? m_whole
                              : fontMetrics().elidedText(m_whole, Qt::ElideRight, room);
    setText(shown);
    setToolTip(shown == m_whole ? QString() : m_whole);
}

} // namespace tarvelock
