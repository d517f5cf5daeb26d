#pragma once

#include <QString>

#include <span>

namespace tarvelock {

// The standard reason phrases of HTTP status codes.
class ReasonPhrases {
public:
    struct Entry {
        int status;
        const char* phrase;
    };

    // Every status code that has a registered phrase, in ascending order.
    static std::span<const Entry> standard();

    // The registered phrase, else the name of the status class ("client error" for an
    // unregistered 4xx, "unknown" outside 100 to 599).
    static QString of(int status);
};

} // namespace tarvelock
