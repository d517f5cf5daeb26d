#pragma once

#include "platform/SystemExtensionRequestDelegate.h"

#include <memory>

namespace tarvelock {

// A request to activate the tunnel provider. The request keeps only a weak reference to its
// delegate, so a delegate that is gone simply hears nothing.
class SystemExtensionRequest {
public:
    virtual ~SystemExtensionRequest() = default;

    virtual QString identifier() const = 0;
    virtual void setDelegate(std::weak_ptr<SystemExtensionRequestDelegate> delegate) = 0;
};

} // namespace tarvelock
