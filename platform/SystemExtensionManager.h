#pragma once

#include "platform/SystemExtensionRequest.h"

#include <memory>

namespace tarvelock {

// Creates and submits activation requests; a submitted request is kept until it has finished
// or failed.
class SystemExtensionManager {
public:
    virtual ~SystemExtensionManager() = default;

    virtual std::shared_ptr<SystemExtensionRequest> activationRequest(const QString& identifier) = 0;
    virtual void submitRequest(std::shared_ptr<SystemExtensionRequest> request) = 0;
};

} // namespace tarvelock
