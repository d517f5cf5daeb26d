#pragma once

#include <functional>

namespace tarvelock {

// Whether the desktop is drawn light or dark.
class Appearance {
public:
    enum class Kind { light, dark, other };

    virtual ~Appearance() = default;

    virtual Kind current() const = 0;
    // Called on the main thread whenever the desktop switches; one handler, replaced by the next.
    virtual void setChangeHandler(std::function<void()> handler) = 0;
};

} // namespace tarvelock
