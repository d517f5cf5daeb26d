#pragma once

#include <QUrl>

namespace tarvelock {

// Opens web pages in the user's default browser. Only http and https URLs are opened; the result
// says whether the URL was handed to the browser.
class UrlOpener {
public:
    virtual ~UrlOpener() = default;

    virtual bool open(const QUrl& url) = 0;
};

} // namespace tarvelock
