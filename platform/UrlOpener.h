#pragma once

#include <QUrl>

#include <functional>

namespace tarvelock {

// Opens web pages in the user's default browser. Only http and https URLs are opened.
class UrlOpener {
public:
    // Told once whether the launcher took the URL: a launcher can start and then find no handler.
    using Settled = std::function<void(bool opened)>;

    virtual ~UrlOpener() = default;

    // False when the URL is refused or no launcher could be started; `settled` is then never
    // called. Otherwise `settled`, when given, is called once, possibly before this returns.
    bool open(const QUrl& url, Settled settled = {}) { return launch(url, std::move(settled)); }

private:
    virtual bool launch(const QUrl& url, Settled settled) = 0;
};

} // namespace tarvelock
