#pragma once

namespace tarvelock {

// The desktop's list of applications started when the user logs in, for this application only.
// Registering and unregistering raise an Error when the desktop refuses.
class LoginItems {
public:
    virtual ~LoginItems() = default;

    virtual void registerApp() = 0;
    virtual void unregisterApp() = 0;
    virtual bool isEnabled() const = 0;
};

} // namespace tarvelock
