#pragma once

#include <QString>

namespace tarvelock {

class Error;
class SystemExtensionRequest;

struct SystemExtensionProperties {
    QString bundleIdentifier;
    QString bundleVersion;
};

enum class SystemExtensionReplacementAction { cancel = 0, replace = 1 };

enum class SystemExtensionRequestResult { completed = 0, willCompleteAfterReboot = 1 };

// The four answers to an activation request. The platform calls them on the main thread.
class SystemExtensionRequestDelegate {
public:
    virtual ~SystemExtensionRequestDelegate() = default;

    virtual SystemExtensionReplacementAction
    actionForReplacingExtension(SystemExtensionRequest& request, const SystemExtensionProperties& existing,
                                const SystemExtensionProperties& extension) = 0;
    virtual void requestNeedsUserApproval(SystemExtensionRequest& request) = 0;
    virtual void requestDidFinish(SystemExtensionRequest& request, SystemExtensionRequestResult result) = 0;
    // `error` carries the domain "OSSystemExtensionErrorDomain".
    virtual void requestDidFail(SystemExtensionRequest& request, const Error& error) = 0;
};

} // namespace tarvelock
