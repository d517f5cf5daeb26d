#include "tests/l10n/TextFit.h"

#include "TarvelockApp/Views/ElidedLabel.h"
#include "TarvelockApp/Views/SectionLabel.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QLabel>
#include <QWidget>

namespace tarvelock::test {

namespace {

// Layouts round to whole points, and a glyph's advance may reach a fraction past its box.
constexpr int slack = 1;

struct Shown {
    const QWidget* widget;
    QString text;
    QRect area; // in the window's coordinates
};

QString describe(const QWidget& widget, const QString& text)
{
    QString name = QString::fromLatin1(widget.metaObject()->className());
    if (!widget.objectName().isEmpty())
        name += QLatin1Char('#') + widget.objectName();
    return name + QStringLiteral(" \"") + text + QLatin1Char('"');
}

// The text a widget draws, if it is one of the kinds that draw text.
std::optional<QString> textOf(const QWidget& widget)
{
    if (const auto* label = qobject_cast<const QLabel*>(&widget))
        return label->text();
    if (const auto* elided = qobject_cast<const ElidedLabel*>(&widget))
        return elided->text();
    if (const auto* section = qobject_cast<const SectionLabel*>(&widget))
        return section->title();
    if (const auto* button = qobject_cast<const QAbstractButton*>(&widget))
        return button->text();
    return std::nullopt;
}

// Whether the text fits its own box; `faults` gets a line when it does not.
void checkOwnBox(const QWidget& widget, const QString& text, QStringList& faults)
{
    if (text.isEmpty())
        return;
    if (const auto* label = qobject_cast<const QLabel*>(&widget)) {
        const QRect room = label->contentsRect();
        if (label->wordWrap()) {
            if (label->heightForWidth(label->width()) > label->height() + slack)
                faults.append(describe(widget, text) +
                              QStringLiteral(": its lines need %1 of height, it has %2")
                                  .arg(label->heightForWidth(label->width()))
                                  .arg(label->height()));
        } else if (!label->toolTip().isEmpty() && label->toolTip() != text &&
                   label->fontMetrics().horizontalAdvance(label->toolTip()) <= room.width()) {
            faults.append(describe(widget, text) + QStringLiteral(": shortened though \"") +
                          label->toolTip() + QStringLiteral("\" fits"));
        } else if (label->fontMetrics().horizontalAdvance(text) > room.width() + slack) {
            faults.append(describe(widget, text) + QStringLiteral(": needs %1 of width, has %2")
                                                       .arg(label->fontMetrics().horizontalAdvance(text))
                                                       .arg(room.width()));
        }
        return;
    }
    if (const auto* elided = qobject_cast<const ElidedLabel*>(&widget)) {
        const QString shown = elided->shownText();
        if (shown != text && (!shown.contains(QChar(0x2026)) || elided->toolTip() != text))
            faults.append(describe(widget, text) + QStringLiteral(": shown as \"") + shown +
                          QStringLiteral("\" without an ellipsis and the whole in its tooltip"));
        return;
    }
    // The rest draw their text on one line in the width their size hint asks for: a narrower
    // box cuts it (a section's title gets an ellipsis, but no tooltip with the whole).
    if (widget.sizeHint().width() > widget.width() + slack)
        faults.append(
            describe(widget, text) +
            QStringLiteral(": needs %1 of width, has %2").arg(widget.sizeHint().width()).arg(widget.width()));
}

// The part of the widget its parents leave visible, up to the window or a scrolling viewport
// (whose content may lie out of sight on purpose).
QRect visiblePart(const QWidget& widget, const QWidget& window)
{
    QRect area(widget.mapTo(&window, QPoint(0, 0)), widget.size());
    for (const QWidget* parent = widget.parentWidget(); parent; parent = parent->parentWidget()) {
        if (parent != &window && qobject_cast<const QAbstractScrollArea*>(parent->parentWidget()))
            break;
        area &= QRect(parent->mapTo(&window, QPoint(0, 0)), parent->size());
        if (parent == &window)
            break;
    }
    return area;
}

} // namespace

QStringList textFaults(const QWidget& window)
{
    QStringList faults;
    QList<Shown> shown;
    for (const QWidget* widget : window.findChildren<QWidget*>()) {
        if (!widget->isVisibleTo(&window) || widget->size().isEmpty())
            continue;
        const auto text = textOf(*widget);
        if (!text || text->isEmpty())
            continue;
        checkOwnBox(*widget, *text, faults);
        const QRect area(widget->mapTo(&window, QPoint(0, 0)), widget->size());
        if (visiblePart(*widget, window) != area)
            faults.append(describe(*widget, *text) + QStringLiteral(": cut off by what holds it"));
        shown.append({widget, *text, area});
    }
    for (qsizetype i = 0; i < shown.size(); ++i) {
        for (qsizetype j = i + 1; j < shown.size(); ++j) {
            const auto& a = shown[i];
            const auto& b = shown[j];
            if (a.widget->isAncestorOf(b.widget) || b.widget->isAncestorOf(a.widget))
                continue;
            const QRect both = a.area & b.area;
            if (both.width() > slack && both.height() > slack)
                faults.append(describe(*a.widget, a.text) + QStringLiteral(" lies over ") +
                              describe(*b.widget, b.text));
        }
    }
    return faults;
}

} // namespace tarvelock::test
