#include "TarvelockApp/Views/SignInWindow.h"

#include "TarvelockApp/Views/SignInView.h"

#include <QMouseEvent>
#include <QResizeEvent>
#include <QScreen>
#include <QVBoxLayout>
#include <QWindow>

namespace tarvelock {

SignInWindow::SignInWindow(AppModel& model)
    : QWidget(nullptr, Qt::Window)
    , m_view(new SignInView(model))
{
    setWindowTitle(title());
    // The window itself takes the focus when it opens, so that no button shows a focus ring
    // before the keyboard is used; Return and Escape work wherever the focus is.
    setFocusPolicy(Qt::ClickFocus);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(m_view);
    adjustSize();
}

void SignInWindow::present()
{
    if (isMinimized())
        showNormal();
    else
        show();
    centre();
    // Before a window manager has framed the window for the first time, its frame is unknown and
    // the manager may still place the window where it likes; once the frame is there, the window
    // is centred again.
    m_centreWhenFramed = !isFramed();
    if (m_centreWhenFramed)
        windowHandle()->installEventFilter(this);
    raise();
    activateWindow();
    setFocus(Qt::ActiveWindowFocusReason);
}

bool SignInWindow::isFramed() const
{
    return windowHandle() && !windowHandle()->frameMargins().isNull();
}

void SignInWindow::centre()
{
    if (const QScreen* screen = this->screen()) {
        QRect frame = frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
}

bool SignInWindow::eventFilter(QObject* watched, QEvent* event)
{
    // The window is exposed once the window manager has mapped it in its frame.
    if (watched == windowHandle() && event->type() == QEvent::Expose && m_centreWhenFramed && isVisible() &&
        isFramed()) {
        m_centreWhenFramed = false;
        windowHandle()->removeEventFilter(this);
        centre();
    }
    return QWidget::eventFilter(watched, event);
}

void SignInWindow::hideEvent(QHideEvent* event)
{
    if (m_centreWhenFramed && windowHandle())
        windowHandle()->removeEventFilter(this);
    m_centreWhenFramed = false;
    QWidget::hideEvent(event);
}

void SignInWindow::resizeEvent(QResizeEvent* event)
{
    // A new state block changes the height; keeping the centre where it was keeps the window
    // where the user saw it, centred or moved.
    if (isVisible() && event->oldSize().isValid()) {
        const QSize grown = event->size() - event->oldSize();
        move(pos() - QPoint(grown.width() / 2, grown.height() / 2));
    }
    QWidget::resizeEvent(event);
}

void SignInWindow::mousePressEvent(QMouseEvent* event)
{
    // Presses that no control took land here: the background moves the window.
    if (event->button() == Qt::LeftButton && windowHandle()) {
        windowHandle()->startSystemMove();
        event->accept();
        return;
    }
    QWidget::mousePressEvent(event);
}

} // namespace tarvelock
