/*
 * Shows the typed text between a "Find" label and a count of matches, with a rule along the bottom
 * edge. The owner pushes text and counts in through setFind, which stores them, reports them to
 * assistive technology and asks for a repaint; paintEvent then lays the three parts out from what
 * is stored. The height is measured on first request and kept until the font or style changes.
 */
#include "TarvelockApp/Views/FindLine.h"

#include "TarvelockApp/Views/AccessibleFindLine.h"

#include "TarvelockApp/Style/Colors.h"
#include "TarvelockApp/Style/Fonts.h"
#include "TarvelockApp/Views/DisplayLocale.h"
#include "TarvelockApp/Views/Mirror.h"
#include "TarvelockApp/Views/Rule.h"
#include "TarvelockApp/Views/TextDirection.h"

#include <QAccessible>
#include <QEvent>
#include <QFontMetricsF>
#include <QLocale>
#include <QPainter>

#include <cmath>
#include <limits>

namespace tarvelock {

namespace {

constexpr qreal horizontalPadding = 16;
constexpr qreal verticalPadding = 8;
constexpr qreal spacing = 12;

QFont typedFont()
{
    return textFont(13, QFont::Medium);
}

QFont countFont()
{
    return textFont(12, QFont::Normal);
}

} // namespace

FindLine::FindLine(QWidget* parent)
    : QWidget(parent)
{
    // Comes before the name is set, as setting a name notifies accessibility, which may then ask
    // for the widget's interface.
    AccessibleFindLine::install();
    setFocusPolicy(Qt::NoFocus);
    setAccessibleName(tr("Find"));
}

void FindLine::setFind(const QString& text, qsizetype matches, qsizetype total)
{
    // The counts are written in the form of the language the panel speaks; the plural form
    // follows the total.
    const QLocale locale = displayLocale();
    // The old text is kept for the event below, which reports both, while m_text already holds the
    // new one.
    const QString before = std::exchange(m_text, text);
    // tr takes the number for the plural form as an int, so a larger total is capped there; the
    // digits shown come from the uncapped values.
    m_count = tr("%1 of %2", nullptr, int(std::min<qsizetype>(total, std::numeric_limits<int>::max())))
                  .arg(locale.toString(qlonglong(matches)), locale.toString(qlonglong(total)));
    // A change of the count alone sends no text event, and building one is skipped when no
    // assistive technology is listening.
    if (before != m_text && QAccessible::isActive()) {
        QAccessibleTextUpdateEvent event(this, 0, before, m_text);
        QAccessible::updateAccessibility(&event);
    }
    // The description carries the count; setting it tells a screen reader that it changed.
    setAccessibleDescription(m_text + QStringLiteral(", ") + m_count);
    update();
}

QSize FindLine::sizeHint() const
{
    // Zero stands for "not measured yet".
    if (m_height == 0) {
        const qreal line = std::max(QFontMetricsF(typedFont()).height(), QFontMetricsF(countFont()).height());
        // The taller of the two fonts sets the line, and the extra pixel is the rule's: a line of
        // 15.2 gives 31.2 with padding, rounded up to 32, plus 1 makes 33.
        m_height = int(std::ceil(line + 2 * verticalPadding)) + 1;
    }
    return QSize(0, m_height);
}

void FindLine::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // The next sizeHint measures again.
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        m_height = 0;
}

void FindLine::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // The bottom gives up one pixel more than the top, so that no text runs into the rule.
    const QRectF area =
        QRectF(rect()).adjusted(horizontalPadding, verticalPadding, -horizontalPadding, -verticalPadding - 1);
    const qreal countWidth = QFontMetricsF(countFont()).horizontalAdvance(m_count);
    painter.setFont(countFont());
    painter.setPen(Colors::muted.current());
    painter.drawText(area, Mirror::alignment(Qt::AlignRight | Qt::AlignVCenter | Qt::TextSingleLine),
                     m_count);

    const QString label = tr("Find");
    painter.drawText(area, Mirror::alignment(Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine), label);
    const qreal labelWidth = QFontMetricsF(countFont()).horizontalAdvance(label) + spacing;

    // The typed text gets what label and count leave. In a widget 300 wide, the area runs from 16
    // to 284; with a label of 24 and a count of 60 the text runs from 52 to 212, or mirrored from
    // 88 to 248, 160 wide either way.
    const QRectF typed = Mirror::active() ? area.adjusted(countWidth + spacing, 0, -labelWidth, 0)
                                          : area.adjusted(labelWidth, 0, -countWidth - spacing, 0);
    painter.setFont(typedFont());
    painter.setPen(Colors::ink.current());
    // A long text keeps its end, where the typing goes on.
    const QString shown = QFontMetricsF(typedFont()).elidedText(m_text, Qt::ElideLeft, typed.width());
    painter.drawText(typed,
                     Mirror::alignment(Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine) |
                         textDirectionFlag(shown),
                     shown);
    Rule::paint(painter, QRectF(0, height() - 1, width(), 1));
}

} // namespace tarvelock
