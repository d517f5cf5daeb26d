#pragma once

#include <sys/types.h>

namespace tarvelock::test {

// Whether the process runs, is stopped or waits to run: anything but gone or a zombie that
// nobody reaped.
bool lives(pid_t pid);

} // namespace tarvelock::test
