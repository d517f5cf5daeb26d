#include "TarvelockApp/Views/SignInWindow.h"

#include "TarvelockApp/Style/HiddenFromAccessibility.h"
#include "TarvelockApp/Views/SignInView.h"
#include "TarvelockApp/Views/WindowCentring.h"

#include <QMouseEvent>
#include <QResizeEvent>
#include <QVBoxLayout>
#include <QWindow>

namespace tarvelock {

SignInWindow::SignInWindow(AppModel& model)
    : QWidget(nullptr, Qt::Window)
    , m_view(new SignInView(model))
    , m_centring(new WindowCentring(*this))
{
    setAccessibleRole(*this, QAccessible::Dialog);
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
    m_centring->centre();
    raise();
    activateWindow();
    setFocus(Qt::ActiveWindowFocusReason);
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
