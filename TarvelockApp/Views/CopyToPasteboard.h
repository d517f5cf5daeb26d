#pragma once

#include <QString>

namespace tarvelock {

class Pasteboard;

// Leaves exactly `text` on the pasteboard, as one plain string; the result is not checked.
void copyToPasteboard(Pasteboard& pasteboard, const QString& text);

} // namespace tarvelock
