#pragma once

#include <QString>
#include <QVariantMap>

namespace tarvelock {

// The protocol settings of a tunnel profile. Only profiles of the tunnel-provider kind carry a
// provider; other kinds are listed so that the client can tell them apart and leave them alone.
struct VPNProtocol {
    static inline const QString tunnelProviderKind = QStringLiteral("tunnel-provider");

    QString kind = tunnelProviderKind;
    QString providerBundleIdentifier;
    QString serverAddress;
    bool includeAllNetworks = false;
    bool excludeLocalNetworks = false;
    // Settings this client does not know about, written back unchanged.
    QVariantMap otherSettings;

    bool isTunnelProvider() const { return kind == tunnelProviderKind; }

    friend bool operator==(const VPNProtocol&, const VPNProtocol&) = default;
};

} // namespace tarvelock
