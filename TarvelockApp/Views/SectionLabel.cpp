/*
 * Paints a title at the leading edge and an optional detail at the trailing edge, and reports the
 * size the two need. Measuring and painting use the same fonts and spacing, so a change to one
 * must be carried to the other. The measured size is kept until the detail, the font or the style
 * changes.
 */
#include "TarvelockApp/Views/SectionLabel.h"

#include "TarvelockApp/Style/Colors.h"
#include "TarvelockApp/Style/Fonts.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

namespace tarvelock {

namespace {

constexpr qreal titleSize = 12;
constexpr qreal detailSize = 11;
// The stack's default spacing between the title and the detail.
constexpr qreal spacing = 8;

QFont titleFont()
{
    return textFont(titleSize, QFont::Medium);
}

QFont detailFont()
{
    return monospacedFont(detailSize);
}

} // namespace

SectionLabel::SectionLabel(const QString& title, const std::optional<QString>& detail, QWidget* parent)
    : QWidget(parent)
    , m_title(title)
    , m_detail(detail)
{
    // The height is held at the hint's, while a layout may make the label wider than its texts.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    updateAccessibleText();
}

void SectionLabel::setDetail(const std::optional<QString>& detail)
{
    if (m_detail == detail)
        return;
    m_detail = detail;
    // The kept size must go before updateGeometry(), which has the layout ask for the hint again.
    m_sizeHint.reset();
    updateAccessibleText();
    updateGeometry();
    update();
}

QSize SectionLabel::sizeHint() const
{
    if (!m_sizeHint)
        m_sizeHint = measure();
    return *m_sizeHint;
}

void SectionLabel::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        m_sizeHint.reset();
}

QSize SectionLabel::measure() const
{
    const QFontMetricsF title(titleFont());
    const QFontMetricsF detail(detailFont());
    qreal width = title.horizontalAdvance(m_title);
    qreal ascent = title.ascent();
    qreal descent = title.descent();
    if (m_detail) {
        width += spacing + detail.horizontalAdvance(*m_detail);
        // Ascent and descent are compared apart because the texts share a baseline: ascents of 11
        // and 10 with descents of 3 and 4 need 11 + 4 = 15, though each font alone needs 14.
        ascent = std::max(ascent, detail.ascent());
        descent = std::max(descent, detail.descent());
    }
    return QSize(int(std::ceil(width)), int(std::ceil(ascent + descent)));
}

void SectionLabel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const QFontMetricsF title(titleFont());
    const QFontMetricsF detail(detailFont());
    // Both texts sit on one baseline: the lower of the two first baselines.
    const qreal baseline = m_detail ? std::max(title.ascent(), detail.ascent()) : title.ascent();

    qreal detailWidth = 0;
    if (m_detail) {
        detailWidth = detail.horizontalAdvance(*m_detail);
        painter.setFont(detailFont());
        painter.setPen(Colors::muted.current());
        // The detail is a DNS name: it reads left to right in every language.
        painter.save();
        painter.setLayoutDirection(Qt::LeftToRight);
        painter.drawText(QPointF(isRightToLeft() ? 0 : width() - detailWidth, baseline), *m_detail);
        painter.restore();
    }
    // The detail keeps its full width and the title is cut to what is left: 200 points with a
    // detail of 80 leave 200 - 80 - 8 = 112. A detail wider than the label makes this negative,
    // hence the bound below.
    const qreal titleRoom = width() - (m_detail ? detailWidth + spacing : 0);
    painter.setFont(titleFont());
    painter.setPen(Colors::ink.current());
    const QString shownTitle = title.elidedText(m_title, Qt::ElideRight, std::max<qreal>(0, titleRoom));
    painter.drawText(QPointF(isRightToLeft() ? width() - title.horizontalAdvance(shownTitle) : 0, baseline),
                     shownTitle);
}

void SectionLabel::updateAccessibleText()
{
    setAccessibleName(m_title);
    setAccessibleDescription(m_detail.value_or(QString()));
}

} // namespace tarvelock
