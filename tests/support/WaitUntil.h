#pragma once

#include <functional>

namespace tarvelock::test {

// Runs the event loop until `condition` holds; false when `milliseconds` pass first.
bool waitUntil(const std::function<bool()>& condition, int milliseconds = 5000);

} // namespace tarvelock::test
