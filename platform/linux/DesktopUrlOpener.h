#pragma once

#include "platform/UrlOpener.h"

namespace tarvelock {

// Opens http and https URLs with the desktop's default browser; any other URL is refused, since
// the URLs opened come from the network and another scheme could start another program.
class DesktopUrlOpener final : public UrlOpener {
public:
    bool open(const QUrl& url) override;

    static bool isWebUrl(const QUrl& url);
};

} // namespace tarvelock
