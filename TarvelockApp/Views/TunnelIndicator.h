#pragma once

#include "TarvelockApp/Style/AdaptiveColor.h"

#include "platform/VPNStatus.h"

#include <QString>

#include <optional>

namespace tarvelock {

// The tunnel's state as the panel shows it: the text and dot beside the connect switch, and
// the switch's position. A previewed connection replaces the tunnel's status.
struct TunnelIndicator {
    QString statusText;
    AdaptiveColor statusColor;
    bool hollow = true;
    bool switchOn = false;

    static TunnelIndicator of(VPNStatus status, std::optional<bool> previewConnected);
};

} // namespace tarvelock
