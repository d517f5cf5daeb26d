#pragma once

#include "platform/SystemExtensionRequest.h"

#include <optional>

namespace tarvelock {

// A request whose delegate the test drives by hand, as the platform would.
class FakeSystemExtensionRequest final : public SystemExtensionRequest {
public:
    explicit FakeSystemExtensionRequest(QString identifier)
        : m_identifier(std::move(identifier)) {}

    QString identifier() const override { return m_identifier; }
    void setDelegate(std::weak_ptr<SystemExtensionRequestDelegate> delegate) override {
        m_delegate = std::move(delegate);
    }

    // Each gives false when no delegate is there to hear it.
    std::optional<SystemExtensionReplacementAction> askReplacement(const QString& existingVersion,
                                                                   const QString& newVersion);
    bool needApproval();
    bool finish(SystemExtensionRequestResult result);
    bool fail(const Error& error);

private:
    QString m_identifier;
    std::weak_ptr<SystemExtensionRequestDelegate> m_delegate;
};

} // namespace tarvelock
