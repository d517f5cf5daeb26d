#pragma once

#include <optional>
#include <string_view>

namespace tarvelock {

// How this machine currently reaches a Device. The raw values are exact and case-sensitive.
enum class Connection { direct, relayed };

std::string_view rawValue(Connection connection);
std::optional<Connection> connectionFromRawValue(std::string_view raw);

} // namespace tarvelock
