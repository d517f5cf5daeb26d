#pragma once

#include "platform/UrlOpener.h"

#include <QObject>

#include <chrono>

namespace tarvelock {

// Opens http and https URLs with the desktop's default browser; any other URL is refused, since
// the URLs opened come from the network and another scheme could start another program. The URL
// goes to xdg-open, whose exit says whether a handler took it; without xdg-open, Qt's own search
// for a browser is used.
class DesktopUrlOpener final : public UrlOpener {
public:
    // A launcher still running after `grace` counts as having opened the URL: xdg-open may stay in
    // the foreground with the browser it started.
    explicit DesktopUrlOpener(std::chrono::milliseconds grace = std::chrono::seconds(2));

    static bool isWebUrl(const QUrl& url);

private:
    bool launch(const QUrl& url, Settled settled) override;

    std::chrono::milliseconds m_grace;
    // Holds the launchers being watched.
    QObject m_launchers;
};

} // namespace tarvelock
