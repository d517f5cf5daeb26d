#pragma once

#include "platform/VPNStatus.h"

#include <QString>
#include <QVariantMap>

#include <optional>
#include <vector>

namespace tarvelock {

// The saved profiles of every user and the installed provider version, kept in
// "profiles.json" of the state directory. A profile's status lives here too but is not saved:
// a restarted service has every tunnel stopped.
class ProfileStore {
public:
    struct Profile {
        QString id;
        uint owner = 0;
        QVariantMap settings;
        VPNStatus status = VPNStatus::disconnected;
        // Bumped by every start and stop, so that a transition planned before is dropped.
        int generation = 0;
    };

    // The most text a profile's settings, or one start option, may carry.
    static constexpr qsizetype maximumOptionSize = 64 * 1024;

    explicit ProfileStore(QString stateDirectory);

    // The settings to keep from a profile given by a caller, or none when a key has the wrong
    // type or the whole is too large.
    static std::optional<QVariantMap> acceptedSettings(const QVariantMap& input);
    // The profile as the bus gives it: its settings with its id and status.
    static QVariantMap describe(const Profile& profile);

    const std::vector<Profile>& profiles() const { return m_profiles; }
    Profile* find(const QString& id);
    std::size_t ownedBy(uint owner) const;
    // Adds a profile under a new id and saves; returns the id.
    QString add(uint owner, QVariantMap settings);
    void remove(const QString& id);

    const QString& installedVersion() const { return m_installedVersion; }
    void setInstalledVersion(QString version);

    void load();
    void save() const;

private:
    QString m_stateDirectory;
    std::vector<Profile> m_profiles;
    int m_nextID = 1;
    QString m_installedVersion;
};

} // namespace tarvelock
