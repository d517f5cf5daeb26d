#include "TarvelockKit/Status/StatusRelease.h"

#include "TarvelockKit/Core/BackgroundRelease.h"

namespace tarvelock {

void StatusRelease::release(std::optional<EngineStatus> status)
{
    if (!status || status->devices.size() + status->services.size() < workerThreshold)
        return;
    BackgroundRelease::release(std::make_unique<EngineStatus>(std::move(*status)));
}

} // namespace tarvelock
