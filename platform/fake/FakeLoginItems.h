#pragma once

#include "TarvelockCore/Error.h"
#include "platform/LoginItems.h"

#include <optional>

namespace tarvelock {

// A login item that is only a flag; registering or unregistering can be told to fail.
class FakeLoginItems final : public LoginItems {
public:
    void registerApp() override
    {
        ++registerCalls;
        if (failure)
            throw *failure;
        enabled = true;
    }

    void unregisterApp() override
    {
        ++unregisterCalls;
        if (failure)
            throw *failure;
        enabled = false;
    }

    bool isEnabled() const override { return enabled; }

    bool enabled = false;
    int registerCalls = 0;
    int unregisterCalls = 0;
    std::optional<Error> failure;
};

} // namespace tarvelock
