#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace tarvelock {

// How this machine currently reaches a Device. The raw values are exact and case-sensitive.
// One byte, so that a Device's online flag and connection share a word.
enum class Connection : std::uint8_t { direct, relayed };

std::string_view rawValue(Connection connection);
std::optional<Connection> connectionFromRawValue(std::string_view raw);

} // namespace tarvelock
