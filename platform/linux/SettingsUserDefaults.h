#pragma once

#include "platform/UserDefaults.h"

#include <QSettings>

namespace tarvelock {

// The user-defaults store in a JSON file of the XDG config directory, "Tarvelock/Tarvelock.json".
// Each value keeps its type in the file: a boolean is a JSON boolean, text a JSON string and data
// an object {"data": base64}. A file that cannot be read as such an object reads as empty, and
// the next write replaces it whole. Writes go to a new file that then takes the old one's place.
class SettingsUserDefaults final : public UserDefaults {
public:
    // The store under the config directory at the time of the call ($XDG_CONFIG_HOME or ~/.config).
    SettingsUserDefaults();
    explicit SettingsUserDefaults(const QString& filePath);

    static QString defaultFilePath();

    std::optional<Value> value(const QString& key) const override;
    void setValue(const QString& key, const Value& value) override;
    void remove(const QString& key) override;

    QString fileName() const { return m_settings.fileName(); }

private:
    mutable QSettings m_settings;
};

} // namespace tarvelock
