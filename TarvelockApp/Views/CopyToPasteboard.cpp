/*
 * Passes the text on unchanged to the pasteboard's own copy call.
 */
#include "TarvelockApp/Views/CopyToPasteboard.h"

#include "platform/Pasteboard.h"

namespace tarvelock {

void copyToPasteboard(Pasteboard& pasteboard, const QString& text)
{
    pasteboard.copyString(text);
}

} // namespace tarvelock
