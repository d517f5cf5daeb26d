#pragma once

#include <QString>

#include <QtGlobal>

namespace tarvelock {

// The names the tunnel service contract (dbus/world.orvane.tarvelock.tunnel.xml) fixes, shared
// by the client's side and the reference service so the two cannot drift apart.
struct TunnelServiceContract {
    static inline const QString serviceName = QStringLiteral("world.orvane.tarvelock.tunnel");
    static inline const QString objectPath = QStringLiteral("/world/orvane/tarvelock/tunnel");
    static inline const QString profilesInterface = QStringLiteral("world.orvane.tarvelock.tunnel.Profiles");
    static inline const QString tunnelInterface = QStringLiteral("world.orvane.tarvelock.tunnel.Tunnel");
    static inline const QString extensionInterface =
        QStringLiteral("world.orvane.tarvelock.tunnel.Extension");
    static inline const QString simulatorInterface =
        QStringLiteral("world.orvane.tarvelock.tunnel.Simulator");

    // The keys of a profile's settings map.
    static inline const QString idKey = QStringLiteral("id");
    static inline const QString statusKey = QStringLiteral("status");
    static inline const QString protocolKey = QStringLiteral("protocol");
    static inline const QString providerKey = QStringLiteral("provider_bundle_identifier");
    static inline const QString serverKey = QStringLiteral("server_address");
    static inline const QString includeKey = QStringLiteral("include_all_networks");
    static inline const QString excludeKey = QStringLiteral("exclude_local_networks");
    static inline const QString descriptionKey = QStringLiteral("localized_description");
    static inline const QString enabledKey = QStringLiteral("enabled");

    // The largest reply to a provider message. One in a D-Bus array stays well below the 64 MiB
    // an array may hold. One in a memory file is bound only by what the client can afford at
    // every poll: it holds the bytes, the parser's index of them and the records read from
    // them, about three times the reply at once. 256 MiB carries a Network of 1,000,000 Devices
    // (about 140 MB of status) with room for each Device's texts to be half as long again.
    static constexpr qsizetype maximumBusReplySize = qsizetype(32) << 20;
    static constexpr qsizetype maximumFileReplySize = qsizetype(256) << 20;
};

} // namespace tarvelock
