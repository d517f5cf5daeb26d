#pragma once

#include <QDateTime>

#include <optional>
#include <string_view>

namespace tarvelock {

// Internet date-times: a full date, "T", a full time and a zone ("Z" or an offset with hours
// and minutes), with ASCII digits and the fixed separators, nothing before or after.
class InternetDateTime {
public:
    enum class Fraction { required, absent };

    // The instant, in UTC, or nothing when the text is not of that form with (or without)
    // fractional seconds. Fractions finer than a millisecond are cut off. A leap second
    // (23:59:60 in UTC) reads as the first instant of the next day.
    static std::optional<QDateTime> parse(std::string_view text, Fraction fraction);

    // With fractional seconds, else without: the rule every Panel date follows.
    static std::optional<QDateTime> parse(std::string_view text);
};

} // namespace tarvelock
