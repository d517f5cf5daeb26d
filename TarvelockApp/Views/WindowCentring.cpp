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
    // The frame's size can reach the window after it was exposed with no event of its own (a
    // property of the window manager's); once exposed, the window looks again for a while.
    m_recheck.setInterval(recheckMilliseconds);
    connect(&m_recheck, &QTimer::timeout, this, [this] {
        if (isFramed() && m_window.isVisible()) {
            stopWaiting();
            centreNow();
        } else if (++m_rechecks >= maximumRechecks) {
            stopWaiting();
        }
    });
}

void WindowCentring::centre()
{
    centreNow();
    if (!m_waiting && !isFramed() && m_window.windowHandle()) {
        m_waiting = true;
        m_exposed = false;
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
    m_exposed = false;
    m_recheck.stop();
}

bool WindowCentring::eventFilter(QObject* watched, QEvent* event)
{
    // The window is exposed once the window manager has mapped it in its frame. The frame's size
    // may come only after that, with a move the manager makes; a move before the window was
    // exposed is the manager still placing it.
    const bool exposed = watched == m_window.windowHandle() && event->type() == QEvent::Expose;
    const bool moved = watched == &m_window && event->type() == QEvent::Move;
    if (exposed && m_waiting && !m_exposed) {
        m_exposed = true;
        m_rechecks = 0;
        m_recheck.start();
    }
    if (m_waiting && (exposed || (moved && m_exposed)) && m_window.isVisible() && isFramed()) {
        stopWaiting();
        centreNow();
    } else if (watched == &m_window && event->type() == QEvent::Hide) {
        stopWaiting();
    }
    return false;
}

} // namespace tarvelock
