#pragma once

#include "platform/UrlOpener.h"

#include <QList>

namespace tarvelock {

// Records the URLs opened, refusing those the real opener refuses (any scheme but http and https,
// and a web URL without a host). A URL it takes stays unsettled until the test calls settle().
class FakeUrlOpener final : public UrlOpener {
public:
    // Answers every opening still waiting, as the launcher would when it ends.
    void settle(bool opened)
    {
        const auto waiting = std::exchange(m_waiting, {});
        for (const auto& settled : waiting)
            settled(opened);
    }

    QList<QUrl> opened;
    // Set: no browser can be opened, as on a desktop without any.
    bool fails = false;

private:
    bool launch(const QUrl& url, Settled settled) override
    {
        const auto scheme = url.scheme().toLower();
        if (fails || !url.isValid() ||
            (scheme != QStringLiteral("http") && scheme != QStringLiteral("https")) || url.host().isEmpty())
            return false;
        opened.append(url);
        if (settled)
            m_waiting.append(std::move(settled));
        return true;
    }

    QList<Settled> m_waiting;
};

} // namespace tarvelock
