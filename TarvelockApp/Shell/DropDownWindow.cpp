#include "TarvelockApp/Shell/DropDownWindow.h"

#include "TarvelockApp/Shell/DropDownSurface.h"
#include "TarvelockApp/Style/Colors.h"
#include "TarvelockApp/Style/HiddenFromAccessibility.h"

#include <QCursor>
#include <QGuiApplication>
#include <QIcon>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QThreadPool>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>

#include <algorithm>

namespace tarvelock {

namespace {

// A click on the icon reaches the client this soon after the focus left the window.
constexpr qint64 reopenGuardMs = 300;
// The gap between the icon and the window.
constexpr int gap = 4;
// How often, and how far apart, the pointer is asked for while another program holds it.
constexpr int grabTries = 20;
constexpr int grabRetryMs = 50;

// The window's hairline edge, drawn over the content's outermost pixels so that the window keeps
// the content's size and still stands apart from a window of the same colour beneath it.
class WindowEdge : public QWidget {
public:
    explicit WindowEdge(QWidget* window)
        : QWidget(window)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        hideFromAccessibility(*this);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setPen(QPen(Colors::hairline.current(), 1));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
    }
};

} // namespace

QPoint DropDownWindow::withinReach(QPoint point)
{
    return {std::clamp(point.x(), -farthest, farthest), std::clamp(point.y(), -farthest, farthest)};
}

DropDownWindow::DropDownWindow(std::function<QWidget*()> makeContent, QWidget* parent)
    : QWidget(parent, dropDownFlags())
    , m_makeContent(std::move(makeContent))
{
    setAttribute(Qt::WA_ShowWithoutActivating, false);
    // No window manager lists the window or shows its icon; the application's icon, at each of
    // its sizes, would otherwise be converted for it as the window is first made.
    setWindowIcon(QIcon(QStringLiteral(":/icons/16/tarvelock.png")));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The window takes the size of its content and follows it as the content grows or shrinks.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    m_edge = new WindowEdge(this);
    // Another of the client's windows taking the keyboard (sign-in, Settings) closes the panel,
    // as a window of another program does; a menu opened from the panel does not.
    connect(qGuiApp, &QGuiApplication::focusWindowChanged, this, [this](QWindow* focused) {
        if (!isVisible() || !focused || focused == windowHandle() || focused->type() == Qt::Popup)
            return;
        hide();
    });
}

void DropDownWindow::toggle(const QRect& anchor)
{
    if (isVisible()) {
        hide();
        // Hiding can take the focus away while the window still counts as shown; that loss is
        // this click's own and must not keep the next click from opening the window.
        m_lostFocus.invalidate();
        return;
    }
    if (m_lostFocus.isValid() && m_lostFocus.elapsed() < reopenGuardMs)
        return;
    open(anchor);
}

void DropDownWindow::makeContent()
{
    if (!m_makeContent)
        return;
    layout()->addWidget(std::exchange(m_makeContent, nullptr)());
    m_edge->raise();
}

void DropDownWindow::open(const QRect& anchor)
{
    if (m_opening && !isVisible())
        m_opening();
    makeContent();
    m_anchor = anchor;
    m_pointer = QCursor::pos();
    adjustSize();
    place();
    show();
    if (compositorPlacesWindows())
        return;
    raise();
    activateWindow();
    // No window manager hands the keyboard to a window it does not manage; the request made
    // before the window was on screen may have come too early, so it is made again once it is.
    QTimer::singleShot(0, this, [this] {
        if (isVisible() && !isActiveWindow())
            activateWindow();
    });
    grabPointer(grabTries);
}

void DropDownWindow::grabPointer(int triesLeft)
{
    // The pointer held for the window, as a menu holds it: a click anywhere else comes here and
    // closes it, even where no window would take the focus from it (a bare desktop). The panel
    // that was just clicked may still hold the pointer for that click, so it is tried again.
    if (!isVisible() || !windowHandle() || windowHandle()->setMouseGrabEnabled(true) || triesLeft <= 1)
        return;
    QTimer::singleShot(grabRetryMs, this, [this, triesLeft] { grabPointer(triesLeft - 1); });
}

void DropDownWindow::mousePressEvent(QMouseEvent* event)
{
    if (!rect().contains(event->position().toPoint())) {
        hide();
        return;
    }
    QWidget::mousePressEvent(event);
}

QPoint DropDownWindow::placement(QSize size, const QRect& anchor, const QPoint& pointer,
                                 const QRect& available)
{
    // A host may name any point at all; kept far inside int's range, the sums below cannot
    // overflow, and a point off every screen still lands where it did.
    const QRect target = anchor.isEmpty()
                             ? QRect(withinReach(pointer), QSize(1, 1))
                             : QRect(withinReach(anchor.topLeft()), withinReach(anchor.bottomRight()));
    int x = target.left() + target.width() / 2 - size.width() / 2;
    const bool below = target.top() + target.height() / 2 < available.top() + available.height() / 2;
    int y = below ? target.bottom() + 1 + gap : target.top() - gap - size.height();
    x = std::clamp(x, available.left(), std::max(available.left(), available.right() + 1 - size.width()));
    y = std::clamp(y, available.top(), std::max(available.top(), available.bottom() + 1 - size.height()));
    return {x, y};
}

bool DropDownWindow::compositorPlacesWindows()
{
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

Qt::WindowFlags DropDownWindow::dropDownFlags()
{
    // A Wayland compositor keeps no window above the others on request and shows a tool window
    // without a parent as an ordinary one; the window is a plain frameless one there.
    if (compositorPlacesWindows())
        return Qt::Window | Qt::FramelessWindowHint;
    // Elsewhere it behaves as a menu does: the window manager neither frames, moves nor lists
    // it, and it stays above the others with the keyboard. It is no Qt popup, which would also
    // close it on any click elsewhere but hides it from screen readers; and no tool window,
    // which Qt marks as transient for a window that no window manager knows.
    return Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::X11BypassWindowManagerHint;
}

void DropDownWindow::place()
{
    const QPoint reference = m_anchor.isEmpty() ? m_pointer : m_anchor.center();
    QScreen* screen = QGuiApplication::screenAt(reference);
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    if (compositorPlacesWindows()) {
        // The corner is chosen before the window is on screen; it then keeps it as it resizes.
        if (!isVisible() && DropDownSurface::available()) {
            if (!windowHandle())
                create();
            DropDownSurface::anchor(*windowHandle(), *screen, reference, gap);
        }
        return;
    }
    move(placement(size(), m_anchor, m_pointer, screen->availableGeometry()));
}

bool DropDownWindow::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::WindowDeactivate:
        if (isVisible())
            hide();
        break;
    case QEvent::Hide:
        if (windowHandle() && !compositorPlacesWindows())
            windowHandle()->setMouseGrabEnabled(false);
        // However it closed (a click elsewhere, the focus gone, Escape), a click on the icon
        // that closed it must not open it again.
        m_lostFocus.start();
        break;
    case QEvent::LayoutRequest:
    case QEvent::Resize: {
        // Content that grows keeps the window against the icon, above or below it.
        const bool handled = QWidget::event(event);
        m_edge->setGeometry(rect());
        if (isVisible())
            place();
        return handled;
    }
    default:
        break;
    }
    return QWidget::event(event);
}

void DropDownWindow::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    // Qt converts and scales large images for the panel's paint on its shared threads, which
    // would otherwise wait half a minute for more; with the panel closed nothing is painted.
    QThreadPool::globalInstance()->waitForDone(0);
}

void DropDownWindow::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        hide();
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace tarvelock
