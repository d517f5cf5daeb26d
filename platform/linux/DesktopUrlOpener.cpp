/*
 * Hands a web URL to xdg-open when it is installed and to Qt otherwise, refusing other URLs before
 * either is tried.
 */
#include "platform/linux/DesktopUrlOpener.h"

#include "platform/linux/LauncherProcess.h"

#include <QDesktopServices>
#include <QStandardPaths>

namespace tarvelock {

DesktopUrlOpener::DesktopUrlOpener(std::chrono::milliseconds grace)
    : m_grace(grace)
{
}

bool DesktopUrlOpener::isWebUrl(const QUrl& url)
{
    const auto scheme = url.scheme().toLower();
    // A URL with a fitting scheme but no host is refused too.
    return url.isValid() && (scheme == QStringLiteral("http") || scheme == QStringLiteral("https")) &&
           !url.host().isEmpty();
}

bool DesktopUrlOpener::launch(const QUrl& url, Settled settled)
{
    if (!isWebUrl(url))
        return false;
    const QString launcher = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (launcher.isEmpty()) {
        const bool opened = QDesktopServices::openUrl(url);
        // On this path the callback runs before launch returns, and a failure is told by the
        // return value alone.
        if (opened && settled)
            settled(true);
        return opened;
    }
    return LauncherProcess::start(launcher, url.toString(QUrl::FullyEncoded), m_grace, std::move(settled),
                                  &m_launchers);
}

} // namespace tarvelock
