#pragma once

#include "tools/devpanel/UsageCollector.h"

#include <QString>

#include <optional>

namespace tarvelock::devpanel {

// The console pages the client opens in the browser: "app", "privacy" and "terms". The console
// itself also tells how many usage events are kept and how many were dropped.
class ConsolePage {
public:
    static std::optional<QString> render(const QString& name, const UsageCollector& usage);
};

} // namespace tarvelock::devpanel
