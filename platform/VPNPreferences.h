#pragma once

#include "platform/TunnelProviderManager.h"

#include <QCoroTask>

#include <memory>
#include <vector>

namespace tarvelock {

// The store of tunnel profiles kept by the tunnel service.
class VPNPreferences {
public:
    virtual ~VPNPreferences() = default;

    // Every profile the caller may see, in the service's order; fails with an error of the
    // "NEVPNErrorDomain" domain.
    virtual QCoro::Task<std::vector<std::shared_ptr<TunnelProviderManager>>> loadAllFromPreferences() = 0;

    // A new profile, not yet saved.
    virtual std::shared_ptr<TunnelProviderManager> makeManager() = 0;
};

} // namespace tarvelock
