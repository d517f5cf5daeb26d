#pragma once

#include "platform/KeyboardModifiers.h"

namespace tarvelock {

// Asks the window system for the keys held now, not for those of the last event delivered.
class GuiKeyboardModifiers final : public KeyboardModifiers {
public:
    bool isOptionHeld() const override;
};

} // namespace tarvelock
