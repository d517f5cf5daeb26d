#pragma once

namespace tarvelock {

// The status of a tunnel profile's connection, with the numeric values the tunnel service
// uses on the wire.
enum class VPNStatus {
    invalid = 0,
    disconnected = 1,
    connecting = 2,
    connected = 3,
    reasserting = 4,
    disconnecting = 5,
};

// Maps a wire value onto a status; anything out of range is `invalid`.
constexpr VPNStatus vpnStatusFromValue(unsigned value)
{
    return value <= 5 ? static_cast<VPNStatus>(value) : VPNStatus::invalid;
}

// Whether a tunnel of this status is up, its provider taking commands: while it starts or
// reconnects it does as it does when connected.
constexpr bool takesCommands(VPNStatus status)
{
    return status == VPNStatus::connecting || status == VPNStatus::connected ||
           status == VPNStatus::reasserting;
}

} // namespace tarvelock
