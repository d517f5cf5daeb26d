#pragma once

#include "platform/KeychainWatch.h"

namespace tarvelock {

// A watch a test drives: announce() calls the handler as the store's news would.
class FakeKeychainWatch final : public KeychainWatch {
public:
    void setReadableHandler(std::function<void()> handler) override { m_handler = std::move(handler); }

    void announce()
    {
        if (m_handler)
            m_handler();
    }

private:
    std::function<void()> m_handler;
};

} // namespace tarvelock
