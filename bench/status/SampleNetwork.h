#pragma once

#include "TarvelockKit/Status/EngineStatus.h"

#include <cstddef>

namespace tarvelock {

// A made-up Network of any size in which every optional field of the status occurs, both
// present and absent. The same count always gives the same record.
class SampleNetwork {
public:
    static EngineStatus status(std::size_t deviceCount);
};

} // namespace tarvelock
