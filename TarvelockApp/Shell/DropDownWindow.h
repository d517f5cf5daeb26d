#pragma once

#include <QElapsedTimer>
#include <QPointer>
#include <QWidget>

#include <functional>

namespace tarvelock {

// A frameless window that drops down from the tray icon and holds one view at its own size,
// edged with a hairline.
// It closes on a click elsewhere, when it loses focus, on Escape, and when the icon is clicked
// again.
class DropDownWindow : public QWidget {
    Q_OBJECT

public:
    // The content is made when the window first opens, so that a client whose panel is never
    // opened neither spends the time nor holds the memory for it.
    explicit DropDownWindow(std::function<QWidget*()> makeContent, QWidget* parent = nullptr);

    // Called each time the window starts to open, before its content is made or shown: work
    // that the content waits for (the Network's status) starts while the window is built.
    void setOpening(std::function<void()> opening) { m_opening = std::move(opening); }

    // `anchor` is the icon's place on the screen; an empty one places the window by the pointer.
    void toggle(const QRect& anchor);
    // Makes the content now, where it would be made at the first opening.
    void makeContent();
    void open(const QRect& anchor);

    // Under the anchor, or above it when the anchor is in the lower half of the screen; centred
    // on it and kept inside the screen's free area.
    // A point with each coordinate at most `farthest` from the origin: farther than any screen,
    // near enough that sums with window sizes stay in range.
    static constexpr int farthest = 1 << 24;
    static QPoint withinReach(QPoint point);
    static QPoint placement(QSize size, const QRect& anchor, const QPoint& pointer, const QRect& available);
    // Whether the windowing system places top-level windows itself (Wayland): the window then
    // asks for no position and no activation, which such a compositor refuses.
    static bool compositorPlacesWindows();
    static Qt::WindowFlags dropDownFlags();

protected:
    bool event(QEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void place();
    void grabPointer(int triesLeft);

    std::function<QWidget*()> m_makeContent;
    std::function<void()> m_opening;
    QWidget* m_edge = nullptr;
    QRect m_anchor;
    QPoint m_pointer;
    // When the window last closed for losing the focus: a click on the icon takes the focus
    // just before the click itself arrives, and that click must not open the window again.
    QElapsedTimer m_lostFocus;
};

} // namespace tarvelock
