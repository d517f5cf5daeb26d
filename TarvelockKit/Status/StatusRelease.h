#pragma once

#include "TarvelockCore/BackgroundRelease.h"
#include "TarvelockKit/Status/EngineStatus.h"

#include <optional>

namespace tarvelock {

// Gives back the memory of a status that is no longer shown. Freeing the texts of a large
// Network takes milliseconds, so a large status is freed on the release thread and the caller
// goes on at once; a small one is freed on the spot.
class StatusRelease {
public:
    // From this many Devices and Services together a status is freed on the release thread.
    static constexpr std::size_t workerThreshold = 1000;

    // `then` says whether the memory goes back to the system or stays for a status that is
    // about to take its place: handed back, the next poll's records would land on fresh pages
    // and pay a fault for each.
    static void release(std::optional<EngineStatus> status,
                        BackgroundRelease::Then then = BackgroundRelease::Then::giveBackMemory);
};

} // namespace tarvelock
