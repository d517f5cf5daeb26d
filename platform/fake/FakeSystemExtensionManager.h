/*
 * Creates fake requests and collects the submitted ones in order, leaving them unanswered until
 * the test drives them.
 */
#pragma once

#include "platform/SystemExtensionManager.h"
#include "platform/fake/FakeSystemExtensionRequest.h"

#include <vector>

namespace tarvelock {

// Keeps every submitted request so the test can answer it.
class FakeSystemExtensionManager final : public SystemExtensionManager {
public:
    std::shared_ptr<SystemExtensionRequest> activationRequest(const QString& identifier) override {
        return std::make_shared<FakeSystemExtensionRequest>(identifier);
    }

    void submitRequest(std::shared_ptr<SystemExtensionRequest> request) override {
        // The cast is unchecked, so the request has to be a FakeSystemExtensionRequest, as
        // activationRequest() makes.
        submitted.push_back(std::static_pointer_cast<FakeSystemExtensionRequest>(std::move(request)));
    }

    // Needs at least one submitted request.
    FakeSystemExtensionRequest& last() { return *submitted.back(); }

    std::vector<std::shared_ptr<FakeSystemExtensionRequest>> submitted;
};

} // namespace tarvelock
