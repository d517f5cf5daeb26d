/*
 * Keeps the profiles and the installed version in memory and writes the whole of them to one JSON
 * file. add(), remove() and setInstalledVersion() save by themselves, while a caller that edits a
 * profile through find() must call save() afterwards. load() is meant to run once, before other
 * calls, because it appends to the profiles already held.
 */
#include "ProfileStore.h"

#include "platform/linux/TunnelServiceContract.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

#include <algorithm>

namespace tarvelock {

ProfileStore::ProfileStore(QString stateDirectory)
    : m_stateDirectory(std::move(stateDirectory))
{
}

// The id and status go in last, so they win over settings stored under the same keys.
QVariantMap ProfileStore::describe(const Profile& profile)
{
    auto map = profile.settings;
    map.insert(TunnelServiceContract::idKey, profile.id);
    map.insert(TunnelServiceContract::statusKey, uint(profile.status));
    return map;
}

// One bad key refuses the whole map, so a profile is never kept with part of what its caller sent.
std::optional<QVariantMap> ProfileStore::acceptedSettings(const QVariantMap& input)
{
    using C = TunnelServiceContract;
    static const QHash<QString, QMetaType::Type> known = {
        {C::protocolKey, QMetaType::QString}, {C::providerKey, QMetaType::QString},
        {C::serverKey, QMetaType::QString},   {C::includeKey, QMetaType::Bool},
        {C::excludeKey, QMetaType::Bool},     {C::descriptionKey, QMetaType::QString},
        {C::enabledKey, QMetaType::Bool},
    };
    QVariantMap settings;
    qsizetype size = 0;
    for (auto it = input.begin(); it != input.end(); ++it) {
        const auto& key = it.key();
        // Skipped rather than refused, so a caller may edit the map describe() gave it and send it
        // back.
        if (key == C::idKey || key == C::statusKey)
            continue;
        const auto type = QMetaType::Type(it.value().metaType().id());
        const auto expected = known.constFind(key);
        // A known key needs its exact type: a boolean key holding the string "true" is refused,
        // not converted. An unknown key is kept if it holds a plain string, boolean or number.
        if (expected != known.constEnd()) {
            if (type != *expected)
                return std::nullopt;
        } else if (type != QMetaType::QString && type != QMetaType::Bool && type != QMetaType::Int &&
                   type != QMetaType::UInt && type != QMetaType::LongLong && type != QMetaType::ULongLong &&
                   type != QMetaType::Double) {
            return std::nullopt;
        }
        // Counts characters of the key and of the value as text: a key of 10 characters set to
        // true adds 14.
        size += key.size() + it.value().toString().size();
        settings.insert(key, it.value());
    }
    // Both limits are inclusive: 64 keys and 65536 characters still pass.
    if (settings.size() > 64 || size > maximumOptionSize)
        return std::nullopt;
    return settings;
}

// The pointer leads into the vector, so it must not be used after an add() or remove().
ProfileStore::Profile* ProfileStore::find(const QString& id)
{
    for (auto& profile : m_profiles) {
        if (profile.id == id)
            return &profile;
    }
    return nullptr;
}

std::size_t ProfileStore::ownedBy(uint owner) const
{
    return std::size_t(
        std::count_if(m_profiles.begin(), m_profiles.end(), [&](const auto& p) { return p.owner == owner; }));
}

QString ProfileStore::add(uint owner, QVariantMap settings)
{
    Profile profile;
    // The counter is saved with the profiles, so the id of a removed profile isn't given out again
    // after a restart.
    profile.id = QStringLiteral("profile-%1").arg(m_nextID++);
    profile.owner = owner;
    profile.settings = std::move(settings);
    m_profiles.push_back(profile);
    save();
    return profile.id;
}

void ProfileStore::remove(const QString& id)
{
    std::erase_if(m_profiles, [&](const auto& p) { return p.id == id; });
    save();
}

void ProfileStore::setInstalledVersion(QString version)
{
    m_installedVersion = std::move(version);
    save();
}

void ProfileStore::load()
{
    QFile file(QDir(m_stateDirectory).filePath(QStringLiteral("profiles.json")));
    // Without a file the store stays empty and numbering starts at 1.
    if (!file.open(QIODevice::ReadOnly))
        return;
    const auto root = QJsonDocument::fromJson(file.readAll()).object();
    m_installedVersion = root.value(QStringLiteral("installed_version")).toString();
    m_nextID = std::max(1, root.value(QStringLiteral("next_id")).toInt(1));
    for (const auto& entry : root.value(QStringLiteral("profiles")).toArray()) {
        const auto object = entry.toObject();
        Profile profile;
        profile.id = object.value(QStringLiteral("id")).toString();
        profile.owner = uint(object.value(QStringLiteral("owner")).toInteger());
        profile.settings = object.value(QStringLiteral("settings")).toObject().toVariantMap();
        if (!profile.id.isEmpty())
            m_profiles.push_back(profile);
    }
}

void ProfileStore::save() const
{
    QDir().mkpath(m_stateDirectory);
    QJsonArray profiles;
    for (const auto& profile : m_profiles) {
        // The owner is widened to 64 bits because a uint above 2147483647 would not fit a JSON
        // int; load() reads it back with toInteger().
        profiles.append(
            QJsonObject{{QStringLiteral("id"), profile.id},
                        {QStringLiteral("owner"), qint64(profile.owner)},
                        {QStringLiteral("settings"), QJsonObject::fromVariantMap(profile.settings)}});
    }
    const QJsonObject root{{QStringLiteral("installed_version"), m_installedVersion},
                           {QStringLiteral("next_id"), m_nextID},
                           {QStringLiteral("profiles"), profiles}};
    // QSaveFile writes to a temporary file that replaces the old one at commit(), so an
    // interrupted save leaves the previous profiles readable.
    QSaveFile file(QDir(m_stateDirectory).filePath(QStringLiteral("profiles.json")));
    if (!file.open(QIODevice::WriteOnly))
        return;
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    file.write(QJsonDocument(root).toJson());
    file.commit();
}

} // namespace tarvelock
