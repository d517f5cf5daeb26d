#include "TarvelockApp/Views/ThinScrollBar.h"

#include "TarvelockApp/Style/Colors.h"
#include "TarvelockApp/Style/StyleAppearance.h"

#include <QScrollBar>

namespace tarvelock {

namespace {

void style(QScrollBar& bar)
{
    QColor handle = Colors::ink.current();
    handle.setAlphaF(0.25);
    bar.setStyleSheet(
        QStringLiteral("QScrollBar:vertical { background: transparent; width: %5px; margin: 8px 3px 8px 0; }"
                       "QScrollBar::handle:vertical { background: rgba(%1, %2, %3, %4); border-radius: 3px;"
                       " min-height: 24px; }"
                       "QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical { height: 0; }"
                       "QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical { background: none; }")
            .arg(handle.red())
            .arg(handle.green())
            .arg(handle.blue())
            .arg(handle.alphaF())
            .arg(thinScrollBarWidth));
}

} // namespace

void useThinScrollBar(QScrollBar& bar)
{
    style(bar);
    // With the bar as its context the connection ends when the bar is destroyed, so the captured
    // reference never outlives it. Call this once for each bar, since a second call would add
    // another connection.
    QObject::connect(&StyleAppearance::shared(), &StyleAppearance::changed, &bar, [&bar] { style(bar); });
}

} // namespace tarvelock
