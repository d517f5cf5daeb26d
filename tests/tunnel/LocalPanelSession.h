#pragma once

#include "platform/HttpSession.h"

#include <QStringList>

namespace tarvelock::test {

// A Panel that approves every sign-in at once and forgets every device it is asked to, behind
// the HTTP session; it keeps the paths it was asked for.
class LocalPanelSession final : public HttpSession {
public:
    QCoro::Task<Result> send(HttpRequest request, CancelToken token) override;

    int count(const QString& pathEnd) const;

    QStringList paths;
    // Takes requests and answers none, so each ends at its time-out or when it is given up.
    bool silent = false;
    // The silent Panel's requests given up so far, counted the moment they are.
    int givenUp = 0;
};

} // namespace tarvelock::test
