#include "platform/linux/GuiKeyboardModifiers.h"

#include <QGuiApplication>
#include <QInputEvent>
#include <QTimer>

namespace tarvelock {

GuiKeyboardModifiers::GuiKeyboardModifiers()
{
    if (QCoreApplication::instance())
        QCoreApplication::instance()->installEventFilter(this);
}

bool GuiKeyboardModifiers::isOptionHeld() const
{
    return m_optionAtPress || QGuiApplication::queryKeyboardModifiers().testFlag(Qt::AltModifier);
}

bool GuiKeyboardModifiers::eventFilter(QObject* watched, QEvent* event)
{
    // Every widget and window on the way sees the same event; the first look decides.
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::KeyPress:
        m_optionAtPress = static_cast<QInputEvent*>(event)->modifiers().testFlag(Qt::AltModifier);
        break;
    case QEvent::MouseButtonRelease:
    case QEvent::KeyRelease:
        // The click is handled while its release is delivered; what was held at its press
        // counts until then.
        if (m_optionAtPress)
            QTimer::singleShot(0, this, [this] { m_optionAtPress = false; });
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace tarvelock
