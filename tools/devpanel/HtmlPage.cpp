/*
 * Builds complete HTML pages from a title and a ready-made body, and turns plain text into text
 * that markup can hold.
 */
#include "tools/devpanel/HtmlPage.h"

namespace tarvelock::devpanel {

// Works in one pass over the input, so the ampersands it writes are not escaped again: "<b>"
// becomes "&lt;b&gt;".
QString HtmlPage::escape(const QString& text)
{
    QString escaped;
    escaped.reserve(text.size());
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '&':
            escaped += QLatin1String("&amp;");
            break;
        case '<':
            escaped += QLatin1String("&lt;");
            break;
        case '>':
            escaped += QLatin1String("&gt;");
            break;
        case '"':
            escaped += QLatin1String("&quot;");
            break;
        case '\'':
            escaped += QLatin1String("&#39;");
            break;
        default:
            escaped += c;
        }
    }
    return escaped;
}

QString HtmlPage::render(const QString& title, const QString& body)
{
    // Both values go into one arg call, which fills the places together. With two chained calls, a
    // "%1" or "%2" inside the first value would be taken for a place to fill.
    return QStringLiteral("<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\">"
                          "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">"
                          "<title>%1</title><style>"
                          "body{font-family:sans-serif;max-width:32rem;margin:3rem auto;padding:0 1rem;"
                          "color:#1d1d1f}"
                          ".code{font-family:monospace;font-size:2rem;letter-spacing:.2rem}"
                          "button{font-size:1rem;padding:.5rem 1.5rem;margin-right:.5rem}"
                          "</style></head><body><h1>%1</h1>\n%2\n</body></html>\n")
        .arg(escape(title), body);
}

} // namespace tarvelock::devpanel
