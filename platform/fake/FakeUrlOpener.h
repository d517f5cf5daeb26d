#pragma once

#include "platform/UrlOpener.h"

#include <QList>

namespace tarvelock {

// Records the URLs opened, refusing those the real opener refuses (any scheme but http and https,
// and a web URL without a host).
class FakeUrlOpener final : public UrlOpener {
public:
    bool open(const QUrl& url) override
    {
        const auto scheme = url.scheme().toLower();
        if (fails || !url.isValid() ||
            (scheme != QStringLiteral("http") && scheme != QStringLiteral("https")) || url.host().isEmpty())
            return false;
        opened.append(url);
        return true;
    }

    QList<QUrl> opened;
    // Set: no browser can be opened, as on a desktop without any.
    bool fails = false;
};

} // namespace tarvelock
