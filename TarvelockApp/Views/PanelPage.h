#pragma once

#include <QString>
#include <QUrl>

namespace tarvelock {

// The page at `relative` under the Panel's base URL, with exactly one "/" between them whether
// or not the base ends in one.
QUrl panelPage(const QUrl& panel, const QString& relative);

} // namespace tarvelock
