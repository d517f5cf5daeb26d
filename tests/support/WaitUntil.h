#pragma once

#include <functional>

namespace tarvelock::test {

// Runs the event loop until `condition` holds; false when `milliseconds` pass first. The loop
// sleeps between events: the condition is checked each time the loop has handled what was
// ready and is about to block, and on a slow timer for changes that come without an event.
bool waitUntil(const std::function<bool()>& condition, int milliseconds = 5000);

} // namespace tarvelock::test
