#include "TarvelockApp/Views/WindowCentring.h"

#include <QEvent>
#include <QScreen>
#include <QWidget>
#include <QWindow>

namespace tarvelock {

WindowCentring::WindowCentring(QWidget& window)
    : QObject(&window)
    , m_window(window)
{
    window.installEventFilter(this);
}

void WindowCentring::centre()
{
    centreNow();
    if (!m_waiting && !isFramed() && m_window.windowHandle()) {
        m_waiting = true;
        m_window.windowHandle()->installEventFilter(this);
    }
}

bool WindowCentring::isFramed() const
{
    return m_window.windowHandle() && !m_window.windowHandle()->frameMargins().isNull();
}

void WindowCentring::centreNow()
{
    if (const QScreen* screen = m_window.screen()) {
        QRect frame = m_window.frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        m_window.move(frame.topLeft());
    }
}

void WindowCentring::stopWaiting()
{
    if (m_waiting && m_window.windowHandle())
        m_window.windowHandle()->removeEventFilter(this);
    m_waiting = false;
}

bool WindowCentring::eventFilter(QObject* watched, QEvent* event)
{
    // The window is exposed once the window manager has mapped it in its frame.
    if (m_waiting && watched == m_window.windowHandle() && event->type() == QEvent::Expose &&
        m_window.isVisible() && isFramed()) {
        stopWaiting();
        centreNow();
    } else if (watched == &m_window && event->type() == QEvent::Hide) {
        stopWaiting();
    }
    return false;
}

} // namespace tarvelock
