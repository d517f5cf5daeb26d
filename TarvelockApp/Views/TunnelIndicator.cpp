#include "TarvelockApp/Views/TunnelIndicator.h"

#include "TarvelockApp/Style/Colors.h"

#include <QCoreApplication>

namespace tarvelock {

namespace {

QString text(const char* english)
{
    return QCoreApplication::translate("tarvelock::TunnelIndicator", english);
}

const char* const connectedText = QT_TRANSLATE_NOOP("tarvelock::TunnelIndicator", "Connected");
const char* const connectingText = QT_TRANSLATE_NOOP("tarvelock::TunnelIndicator", "Connecting…");
const char* const disconnectingText = QT_TRANSLATE_NOOP("tarvelock::TunnelIndicator", "Disconnecting…");
const char* const disconnectedText = QT_TRANSLATE_NOOP("tarvelock::TunnelIndicator", "Disconnected");

} // namespace

TunnelIndicator TunnelIndicator::of(VPNStatus status, std::optional<bool> previewConnected)
{
    const TunnelIndicator connected{text(connectedText), Colors::signalGreen, false, true};
    const TunnelIndicator disconnecting{text(disconnectingText), Colors::muted, true, false};
    const TunnelIndicator disconnected{text(disconnectedText), Colors::muted, true, false};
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
        return {text(connectingText), Colors::signalAmber, true, true};
    case VPNStatus::disconnecting:
        return disconnecting;
    case VPNStatus::disconnected:
    case VPNStatus::invalid:
        break;
    }
    return disconnected;
}

} // namespace tarvelock
