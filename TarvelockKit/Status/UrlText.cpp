/*
 * Decides whether a text is a URL, trying a cheap scan before QUrl. The scan splits the text into
 * scheme, host, port and path and accepts only a narrow set of characters in each. Its refusal
 * means undecided, not invalid, so parses() then asks QUrl; a wrong acceptance would never be
 * caught.
 */
#include "TarvelockKit/Status/UrlText.h"

#include <QString>
#include <QUrl>

namespace tarvelock {

namespace {

bool isLowerAlnum(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool isPathCharacter(char c)
{
    return isLowerAlnum(c) || (c >= 'A' && c <= 'Z') || c == '-' || c == '.' || c == '_' || c == '~' ||
           c == '/';
}

// A DNS name of lower-case labels that cannot be read as an IP address or an encoded
// international name: the last label holds a letter, and no label starts with "xn--".
bool isPlainHost(std::string_view host)
{
    if (host.empty() || host.size() > 253)
        return false;
    bool lastLabelHasLetter = false;
    std::size_t start = 0;
    // The `<=` lets a trailing dot produce an empty last label: for "host." the second round
    // starts at 5, the size, and is refused.
    while (start <= host.size()) {
        std::size_t end = host.find('.', start);
        if (end == std::string_view::npos)
            end = host.size();
        const auto label = host.substr(start, end - start);
        if (label.empty() || label.size() > 63 || label.front() == '-' || label.back() == '-' ||
            label.substr(0, 4) == "xn--")
            return false;
        // Reset for each label so that just the last one counts: "1.a" passes and "a.1" does not.
        lastLabelHasLetter = false;
        for (const char c : label) {
            if (c != '-' && !isLowerAlnum(c))
                return false;
            lastLabelHasLetter |= c >= 'a' && c <= 'z';
        }
        start = end + 1;
    }
    return lastLabelHasLetter;
}

bool isPort(std::string_view digits)
{
    // Five digits at most keep the sum within 99999, far from overflow, before the range check
    // refuses values such as 65536.
    if (digits.empty() || digits.size() > 5)
        return false;
    unsigned value = 0;
    for (const char c : digits) {
        if (!isDigit(c))
            return false;
        value = value * 10 + unsigned(c - '0');
    }
    return value <= 65535;
}

} // namespace

bool UrlText::isPlainWebAddress(std::string_view text)
{
    std::string_view rest;
    if (text.starts_with("https://"))
        rest = text.substr(8);
    else if (text.starts_with("http://"))
        rest = text.substr(7);
    else
        return false;
    const std::size_t pathStart = std::min(rest.find('/'), rest.size());
    const auto authority = rest.substr(0, pathStart);
    const auto path = rest.substr(pathStart);
    // Splits at the first colon, so "a:1:2" leaves "1:2" as port, which isPort refuses.
    const std::size_t colon = authority.find(':');
    if (colon != std::string_view::npos && !isPort(authority.substr(colon + 1)))
        return false;
    if (!isPlainHost(authority.substr(0, colon)))
        return false;
    for (const char c : path) {
        if (!isPathCharacter(c))
            return false;
    }
    return true;
}

bool UrlText::parses(std::string_view text)
{
    if (isPlainWebAddress(text))
        return true;
    return QUrl(QString::fromUtf8(text.data(), qsizetype(text.size())), QUrl::StrictMode).isValid();
}

} // namespace tarvelock
