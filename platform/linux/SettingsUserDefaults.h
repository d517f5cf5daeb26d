#pragma once

#include "platform/UserDefaults.h"

#include <QHash>

namespace tarvelock {

// The user-defaults store in a JSON file of the XDG config directory, "Tarvelock/Tarvelock.json",
// read once when the store is made and written whole at every change. Each value keeps its type
// in the file: a boolean is a JSON boolean, text a JSON string and data an object {"data": base64}.
// The file and a folder made for it are the user's alone (0600, 0700), since they hold the
// Member's name and e-mail address.
//
// A file that cannot be read, is not a regular file, is larger than `largestFile` or holds entries
// of another shape still lets the store work with what it could read (nothing, unless only some
// entries were of another shape); before the first write replaces it, it is kept beside the new
// one as "Tarvelock.json.unreadable-<UTC time>" and standard error says so in one line.
class SettingsUserDefaults final : public UserDefaults {
public:
    // Far above any file this client writes (a few hundred bytes): a larger one is not read.
    static constexpr qint64 largestFile = qint64(1) << 20;

    // The store under the config directory at the time of the call ($XDG_CONFIG_HOME or ~/.config).
    SettingsUserDefaults();
    explicit SettingsUserDefaults(QString filePath);

    static QString defaultFilePath();

    std::optional<Value> value(const QString& key) const override;
    bool setValue(const QString& key, const Value& value) override;
    bool remove(const QString& key) override;

    const QString& fileName() const { return m_path; }

private:
    void load();
    bool save();
    bool keepUnreadable();

    QString m_path;
    QHash<QString, Value> m_values;
    // Why the file on disk could not be read in full, until a write has kept it aside.
    QString m_unreadable;
};

} // namespace tarvelock
