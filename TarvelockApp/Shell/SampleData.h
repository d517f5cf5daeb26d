#pragma once

#include "TarvelockKit/Panel/SignInStart.h"
#include "TarvelockKit/Status/EngineStatus.h"
#include "TarvelockKit/Store/StoredDevice.h"

namespace tarvelock {

// The made-up Network that snapshots are drawn with; each value is built once per process.
class SampleData {
public:
    SampleData() = delete;

    static const SignInStart& signInStart();
    static const StoredDevice& device();
    static const Member& member();
    static const EngineStatus& engineStatus();
};

} // namespace tarvelock
