/*
 * Puts text on the desktop clipboard as a new mime object, which the clipboard then owns and
 * deletes itself.
 */
#include "platform/linux/ClipboardPasteboard.h"

#include <QClipboard>
#include <QMimeData>

namespace tarvelock {

ClipboardPasteboard::ClipboardPasteboard(QClipboard& clipboard)
    : m_clipboard(&clipboard)
{
}

void ClipboardPasteboard::copyString(const QString& text)
{
    m_clipboard->clear();
    auto* data = new QMimeData;
    data->setText(text);
    m_clipboard->setMimeData(data);
}

} // namespace tarvelock
