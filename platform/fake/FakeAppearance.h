#pragma once

#include "platform/Appearance.h"

namespace tarvelock {

// An appearance a test sets; switchTo() changes it and calls the handler as the desktop would.
class FakeAppearance final : public Appearance {
public:
    Kind current() const override { return kind; }
    void setChangeHandler(std::function<void()> handler) override { m_handler = std::move(handler); }

    void switchTo(Kind next)
    {
        kind = next;
        if (m_handler)
            m_handler();
    }

    Kind kind = Kind::light;

private:
    std::function<void()> m_handler;
};

} // namespace tarvelock
