/*
 * Reports the Option key as held according to a flag the test sets.
 */
#pragma once

#include "platform/KeyboardModifiers.h"

namespace tarvelock {

class FakeKeyboardModifiers final : public KeyboardModifiers {
public:
    bool isOptionHeld() const override { return optionHeld; }

    bool optionHeld = false;
};

} // namespace tarvelock
