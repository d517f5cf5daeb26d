/*
 * Reports whether Alt is down, which serves as the Option key here.
 */
#include "platform/linux/GuiKeyboardModifiers.h"

#include <QGuiApplication>

namespace tarvelock {

bool GuiKeyboardModifiers::isOptionHeld() const
{
    return QGuiApplication::queryKeyboardModifiers().testFlag(Qt::AltModifier);
}

} // namespace tarvelock
