#pragma once

#include <QString>

#include <optional>

namespace tarvelock {

// What the process knows about the computer it runs on and about its own package.
class HostInfo {
public:
    virtual ~HostInfo() = default;

    // The name the user gave the computer; none when the system has none, so callers use their
    // own fallback.
    virtual std::optional<QString> computerName() const = 0;
    virtual QString osVersion() const = 0;
    virtual QString localeIdentifier() const = 0;
    // The application's short version string; none when the build carries none.
    virtual std::optional<QString> bundleVersion() const = 0;
    // The licence texts of the components shipped with the client; empty when missing.
    virtual QString licenseText() const = 0;
};

} // namespace tarvelock
