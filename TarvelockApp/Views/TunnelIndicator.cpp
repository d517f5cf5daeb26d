/*
 * Turns a VPN status, and a previewed connection if there is one, into the text, dot and switch
 * position to show. It keeps no state, so the caller asks again after each change.
 */
#include "TarvelockApp/Views/TunnelIndicator.h"

#include "TarvelockApp/Style/Colors.h"

namespace tarvelock {

namespace {

const QString connectedText = QStringLiteral("Connected");
const QString connectingText = QStringLiteral("Connecting…");
const QString disconnectingText = QStringLiteral("Disconnecting…");
const QString disconnectedText = QStringLiteral("Disconnected");

} // namespace

TunnelIndicator TunnelIndicator::of(VPNStatus status, std::optional<bool> previewConnected)
{
    const TunnelIndicator connected{connectedText, Colors::signalGreen, false, true};
    const TunnelIndicator disconnecting{disconnectingText, Colors::muted, true, false};
    const TunnelIndicator disconnected{disconnectedText, Colors::muted, true, false};
    // A preview outranks the status with one exception: a preview of false still shows
    // "Disconnecting…" while the tunnel is disconnecting. With status connecting it shows
    // "Disconnected".
    if (previewConnected) {
        if (*previewConnected)
            return connected;
        return status == VPNStatus::disconnecting ? disconnecting : disconnected;
    }
    switch (status) {
    case VPNStatus::connected:
        return connected;
    case VPNStatus::connecting:
    case VPNStatus::reasserting:
        // The switch is already on while the connection is being made.
        return {connectingText, Colors::signalAmber, true, true};
    case VPNStatus::disconnecting:
        return disconnecting;
    case VPNStatus::disconnected:
    case VPNStatus::invalid:
        break;
    }
    return disconnected;
}

} // namespace tarvelock
