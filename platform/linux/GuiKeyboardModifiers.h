#pragma once

#include "platform/KeyboardModifiers.h"

#include <QObject>

namespace tarvelock {

// Asks the window system for the keys held now, not for those of the last event delivered, and
// remembers whether Alt was held when the press being handled began: window managers that move
// windows with Alt and a button take those presses, so Alt is often let go, or only pressed,
// between the press and the release that clicks.
class GuiKeyboardModifiers final : public QObject, public KeyboardModifiers {
public:
    // Watches the application's presses from now on; the application must exist.
    GuiKeyboardModifiers();

    bool isOptionHeld() const override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool m_optionAtPress = false;
};

} // namespace tarvelock
