#pragma once

#include <string_view>

namespace tarvelock {

// Whether a text parses as a URL under QUrl's strict rules. Plain web addresses
// ("https://host.name:8443/some/path") are recognised without building a QUrl, which costs
// more than parsing the whole status they sit in; everything else goes to QUrl itself.
class UrlText {
public:
    static bool parses(std::string_view text);

    // The quick check alone: true only for texts that QUrl's strict parse accepts as well.
    static bool isPlainWebAddress(std::string_view text);
};

} // namespace tarvelock
