#pragma once

namespace tarvelock {

// The modifier keys held at this moment.
class KeyboardModifiers {
public:
    virtual ~KeyboardModifiers() = default;

    // The Option key; the Alt key on PC keyboards.
    virtual bool isOptionHeld() const = 0;
};

} // namespace tarvelock
