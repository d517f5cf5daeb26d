/*
 * Draws one line of text, cut in the middle to the widget's current width. The full text is kept
 * and the cut is worked out again at each paint, so a resize needs no state of its own. The size
 * hint measures the full text, not the cut one.
 */
#include "TarvelockApp/Views/ElidedLabel.h"
#include "TarvelockApp/Views/Mirror.h"
#include "TarvelockApp/Views/TextDirection.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

namespace tarvelock {

ElidedLabel::ElidedLabel(const QFont& font, const AdaptiveColor& color, QWidget* parent)
    : QWidget(parent)
    , m_color(color)
{
    setFont(font);
    // Ignored lets a layout give less width than the text needs, which is when the middle is cut.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
}

void ElidedLabel::setText(const QString& text)
{
    if (m_text == text)
        return;
    m_text = text;
    updateGeometry();
    update();
}

QString ElidedLabel::shownText() const
{
    return QFontMetricsF(font()).elidedText(m_text, Qt::ElideMiddle, width());
}

QSize ElidedLabel::sizeHint() const
{
    const QFontMetricsF metrics(font());
    return QSize(int(std::ceil(metrics.horizontalAdvance(m_text))), int(std::ceil(metrics.height())));
}

QSize ElidedLabel::minimumSizeHint() const
{
    // No minimum width, so a long name cannot force its window wider; the height still holds the
    // line.
    return QSize(0, sizeHint().height());
}

void ElidedLabel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setPen(m_color.current());
    const QString shown = shownText();
    // The line starts at the leading edge, right under a right-to-left language.
    painter.drawText(rect(), Mirror::alignment(Qt::AlignLeft | Qt::AlignVCenter) | textDirectionFlag(shown),
                     shown);
}

} // namespace tarvelock
