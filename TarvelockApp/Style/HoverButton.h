#pragma once

#include <QAbstractButton>

namespace tarvelock {

// A button that knows whether the pointer is over it and whether its focus came from the
// keyboard, and repaints when either changes, for the client's own drawn buttons.
class HoverButton : public QAbstractButton {
    Q_OBJECT

public:
    using QAbstractButton::QAbstractButton;

    bool isHovered() const { return m_hover; }
    // The focus ring marks focus reached from the keyboard only: a click, or a window that
    // gives its first button the focus as it opens, already shows where the user is.
    bool showsFocus() const { return hasFocus() && m_keyboardFocus; }

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    bool m_hover = false;
    bool m_keyboardFocus = false;
};

} // namespace tarvelock
