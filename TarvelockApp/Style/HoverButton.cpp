/*
 * Keeps two flags for drawing, pointer over and focus by keyboard, each set before the base class
 * handles the event.
 */
#include "TarvelockApp/Style/HoverButton.h"

#include <QEnterEvent>
#include <QFocusEvent>

namespace tarvelock {

void HoverButton::enterEvent(QEnterEvent* event)
{
    m_hover = true;
    update();
    QAbstractButton::enterEvent(event);
}

void HoverButton::leaveEvent(QEvent* event)
{
    m_hover = false;
    update();
    QAbstractButton::leaveEvent(event);
}

void HoverButton::focusInEvent(QFocusEvent* event)
{
    const auto reason = event->reason();
    // Any other reason, such as a click, clears the flag; losing focus needn't, since showsFocus()
    // also checks hasFocus().
    m_keyboardFocus = reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
                      reason == Qt::ShortcutFocusReason;
    QAbstractButton::focusInEvent(event);
}

} // namespace tarvelock
