#pragma once

#include <QStringList>

class QWidget;

namespace tarvelock::test {

// Every text a window shows, as laid out now, fits where it is drawn: a wrapped text has the
// height its lines need; a one-line text the width it needs, unless it gives up its end or middle
// for an ellipsis and shows the whole in a tooltip; no text lies over another; and none reaches
// past the window or the part of a parent it sits in. One line for each fault found.
QStringList textFaults(const QWidget& window);

} // namespace tarvelock::test
