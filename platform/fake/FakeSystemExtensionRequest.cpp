/*
 * Plays the platform's side of an activation request by passing each answer to the delegate on the
 * caller's stack, and reports whether a delegate was there.
 */
#include "platform/fake/FakeSystemExtensionRequest.h"

namespace tarvelock {

std::optional<SystemExtensionReplacementAction>
FakeSystemExtensionRequest::askReplacement(const QString& existingVersion, const QString& newVersion) {
    // The locked pointer keeps the delegate alive until the call returns, even if its owner lets
    // go of it meanwhile.
    auto delegate = m_delegate.lock();
    if (!delegate)
        return std::nullopt;
    // Both sides carry this request's identifier, so only the versions differ.
    return delegate->actionForReplacingExtension(*this,
                                                 SystemExtensionProperties{m_identifier, existingVersion},
                                                 SystemExtensionProperties{m_identifier, newVersion});
}

bool FakeSystemExtensionRequest::needApproval() {
    auto delegate = m_delegate.lock();
    if (delegate)
        delegate->requestNeedsUserApproval(*this);
    return bool(delegate);
}

bool FakeSystemExtensionRequest::finish(SystemExtensionRequestResult result) {
    auto delegate = m_delegate.lock();
    if (delegate)
        delegate->requestDidFinish(*this, result);
    return bool(delegate);
}

bool FakeSystemExtensionRequest::fail(const Error& error) {
    auto delegate = m_delegate.lock();
    if (delegate)
        delegate->requestDidFail(*this, error);
    return bool(delegate);
}

} // namespace tarvelock
