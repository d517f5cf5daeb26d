#pragma once

#include "platform/HostInfo.h"

namespace tarvelock {

// The computer's pretty host name (from /etc/machine-info), else its host name; the system's
// product name and locale; the version this build was made as; the licence texts built in.
class LinuxHostInfo final : public HostInfo {
public:
    LinuxHostInfo();
    explicit LinuxHostInfo(QString machineInfoPath);

    std::optional<QString> computerName() const override;
    QString osVersion() const override;
    QString localeIdentifier() const override;
    std::optional<QString> bundleVersion() const override;
    QString licenseText() const override;

    // The PRETTY_HOSTNAME of a machine-info file's text; none when it has none or it is empty.
    static std::optional<QString> prettyHostName(const QByteArray& machineInfo);

private:
    QString m_machineInfoPath;
};

} // namespace tarvelock
