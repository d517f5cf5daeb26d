#pragma once

#include "TarvelockApp/Style/PillStyle.h"

namespace tarvelock {

class Pasteboard;

// The user code's copy button: "Copy", and "Copied" for 1.2 s after each press. Every press
// starts its own reset, and the first one to run out shows "Copy" again.
class CodeCopy : public PillButton {
    Q_OBJECT

public:
    static constexpr int copiedMilliseconds = 1200;

    CodeCopy(Pasteboard& pasteboard, QString code, QWidget* parent = nullptr);

    const QString& code() const { return m_code; }
    bool isCopied() const { return m_copied; }

private:
    void copy();
    void setCopied(bool copied);

    Pasteboard& m_pasteboard;
    QString m_code;
    bool m_copied = false;
};

} // namespace tarvelock
