#pragma once

#include <QString>

#include <optional>

namespace tarvelock::devpanel {

// The console pages the client opens in the browser: "app", "privacy" and "terms".
class ConsolePage {
public:
    static std::optional<QString> render(const QString& name);
};

} // namespace tarvelock::devpanel
