#pragma once

#include <string>
#include <string_view>

namespace tarvelock {

// Text as the panel's find compares it: ASCII letters in lower case, and any other text
// decomposed, stripped of its accents and case-folded, so that "Café", "CAFE" and "cafe" all
// read "cafe". The result is UTF-8.
std::string findText(std::string_view utf8);

// An ASCII letter in lower case; any other byte as it is.
constexpr char asciiLower(char byte)
{
    return byte >= 'A' && byte <= 'Z' ? char(byte - 'A' + 'a') : byte;
}

} // namespace tarvelock
