#pragma once

#include "platform/Pasteboard.h"

class QClipboard;

namespace tarvelock {

// The pasteboard on the desktop's clipboard (the application's QGuiApplication::clipboard()).
class ClipboardPasteboard final : public Pasteboard {
public:
    explicit ClipboardPasteboard(QClipboard& clipboard);

    void copyString(const QString& text) override;

private:
    QClipboard* m_clipboard;
};

} // namespace tarvelock
