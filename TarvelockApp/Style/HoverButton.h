#pragma once

#include <QAbstractButton>

namespace tarvelock {

// A button that knows whether the pointer is over it and repaints when that changes, for the
// client's own drawn buttons.
class HoverButton : public QAbstractButton {
    Q_OBJECT

public:
    using QAbstractButton::QAbstractButton;

    bool isHovered() const { return m_hover; }

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    bool m_hover = false;
};

} // namespace tarvelock
