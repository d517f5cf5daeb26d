#pragma once

#include <sys/resource.h>

namespace tarvelock::bench {

// The minor page faults this process has taken so far. On some machines a fault costs more
// than reading the page it brings in, so the benchmarks report how many their work takes.
inline long minorFaults()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

} // namespace tarvelock::bench
