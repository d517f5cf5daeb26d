/*
 * Copies a fixed code on each press and confirms it by changing the button's text until a timer
 * changes it back.
 */
#include "TarvelockApp/Views/CodeCopy.h"

#include "TarvelockApp/Views/CopyToPasteboard.h"

#include <QTimer>

namespace tarvelock {

CodeCopy::CodeCopy(Pasteboard& pasteboard, QString code, QWidget* parent)
    : PillButton(tr("Copy"), PillStyle::Kind::secondary, parent)
    , m_pasteboard(pasteboard)
    , m_code(std::move(code))
{
    // Set once, so the spoken name stays the same while the text changes.
    setAccessibleName(tr("Copy the code"));
    connect(this, &QAbstractButton::clicked, this, &CodeCopy::copy);
}

void CodeCopy::copy()
{
    copyToPasteboard(m_pasteboard, m_code);
    setCopied(true);
    QTimer::singleShot(copiedMilliseconds, this, [this] { setCopied(false); });
}

void CodeCopy::setCopied(bool copied)
{
    m_copied = copied;
    setText(copied ? tr("Copied") : tr("Copy"));
}

} // namespace tarvelock
