/*
 * Hands a URL to the desktop only after checking its scheme and host.
 */
#include "platform/linux/DesktopUrlOpener.h"

#include <QDesktopServices>

namespace tarvelock {

bool DesktopUrlOpener::isWebUrl(const QUrl& url)
{
    const auto scheme = url.scheme().toLower();
    return url.isValid() && (scheme == QStringLiteral("http") || scheme == QStringLiteral("https")) &&
           !url.host().isEmpty();
}

bool DesktopUrlOpener::open(const QUrl& url)
{
    if (!isWebUrl(url))
        return false;
    return QDesktopServices::openUrl(url);
}

} // namespace tarvelock
