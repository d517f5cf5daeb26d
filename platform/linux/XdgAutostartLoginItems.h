#pragma once

#include "platform/LoginItems.h"

#include <QString>

namespace tarvelock {

// The login item as an XDG autostart entry, "autostart/tarvelock.desktop" in the config directory.
// The entry is enabled while it exists, names a program and is not marked hidden. Registering
// writes the whole entry or fails and leaves the one before.
class XdgAutostartLoginItems final : public LoginItems {
public:
    // The entry under the config directory at the time of the call ($XDG_CONFIG_HOME or ~/.config).
    explicit XdgAutostartLoginItems(QString executablePath);
    XdgAutostartLoginItems(QString executablePath, const QString& configDirectory);

    void registerApp() override;
    void unregisterApp() override;
    bool isEnabled() const override;

    const QString& entryPath() const { return m_entryPath; }

    // The Exec value that runs exactly `program`, quoted as desktop entries require.
    static QString execValue(const QString& program);

private:
    QString m_executablePath;
    QString m_entryPath;
};

} // namespace tarvelock
