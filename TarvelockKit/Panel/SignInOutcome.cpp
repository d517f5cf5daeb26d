/*
 * Builds sign-in results through three factories over a private constructor, so that credentials
 * accompany an approval and neither of the other two endings.
 */
#include "TarvelockKit/Panel/SignInOutcome.h"

namespace tarvelock {

SignInOutcome::SignInOutcome(Kind kind, std::optional<DeviceCredentials> credentials)
    : m_kind(kind)
    , m_credentials(std::move(credentials))
{
}

SignInOutcome SignInOutcome::approved(DeviceCredentials credentials)
{
    return SignInOutcome(Kind::approved, std::move(credentials));
}

SignInOutcome SignInOutcome::expired()
{
    return SignInOutcome(Kind::expired, std::nullopt);
}

SignInOutcome SignInOutcome::denied()
{
    return SignInOutcome(Kind::denied, std::nullopt);
}

} // namespace tarvelock
