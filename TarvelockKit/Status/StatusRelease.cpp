/*
 * Chooses where a status is freed: a small one dies with the by-value parameter, a large one moves
 * to BackgroundRelease.
 */
#include "TarvelockKit/Status/StatusRelease.h"

namespace tarvelock {

void StatusRelease::release(std::optional<EngineStatus> status, BackgroundRelease::Then then)
{
    if (!status || status->devices.size() + status->services.size() < workerThreshold)
        return;
    BackgroundRelease::release(std::make_unique<EngineStatus>(std::move(*status)), then);
}

} // namespace tarvelock
