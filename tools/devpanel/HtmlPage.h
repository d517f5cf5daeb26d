#pragma once

#include <QString>

namespace tarvelock::devpanel {

// The frame of every page the Panel serves. Text from outside (device names, codes typed in
// a form) goes into a page only through `escape`.
class HtmlPage {
public:
    static QString escape(const QString& text);
    // `title` is plain text; `body` is markup the caller built with `escape`.
    static QString render(const QString& title, const QString& body);
};

} // namespace tarvelock::devpanel
