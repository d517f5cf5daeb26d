#pragma once

#include <QString>

namespace tarvelock {

// The text flag that lays `text` out in its own reading direction: names from the Network that
// start in a right-to-left script read right to left, whatever the direction of the view.
int textDirectionFlag(const QString& text);

} // namespace tarvelock
