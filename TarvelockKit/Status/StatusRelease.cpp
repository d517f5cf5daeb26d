#include "TarvelockKit/Status/StatusRelease.h"

#include <QThreadPool>

#include <memory>

namespace tarvelock {

void StatusRelease::release(std::optional<EngineStatus> status)
{
    if (!status || status->devices.size() + status->services.size() < workerThreshold)
        return;
    auto held = std::make_shared<EngineStatus>(std::move(*status));
    QThreadPool::globalInstance()->start([held = std::move(held)]() mutable { held.reset(); });
}

} // namespace tarvelock
