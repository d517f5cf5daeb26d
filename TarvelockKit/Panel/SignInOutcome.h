#pragma once

#include "TarvelockKit/Panel/DeviceCredentials.h"

#include <optional>

namespace tarvelock {

// How a sign-in ended: approved with the device's credentials, expired, or denied.
class SignInOutcome {
public:
    enum class Kind { approved, expired, denied };

    static SignInOutcome approved(DeviceCredentials credentials);
    static SignInOutcome expired();
    static SignInOutcome denied();

    Kind kind() const { return m_kind; }
    // Present exactly when the outcome is approved.
    const std::optional<DeviceCredentials>& credentials() const { return m_credentials; }

    friend bool operator==(const SignInOutcome&, const SignInOutcome&) = default;

private:
    SignInOutcome(Kind kind, std::optional<DeviceCredentials> credentials);

    Kind m_kind;
    std::optional<DeviceCredentials> m_credentials;
};

} // namespace tarvelock
