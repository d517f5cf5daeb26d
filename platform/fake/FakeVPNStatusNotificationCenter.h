#pragma once

#include "platform/VPNStatusObserverList.h"

namespace tarvelock {

// Tests post notifications themselves, as the platform would after a status change.
class FakeVPNStatusNotificationCenter final : public VPNStatusObserverList {};

} // namespace tarvelock
