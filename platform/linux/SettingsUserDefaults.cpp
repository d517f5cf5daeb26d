/*
 * Keeps flags, texts and byte arrays in a map in memory, backed by one JSON file. The constructor
 * loads the file once, lookups answer from the map alone, and each change writes the whole map out
 * again. Whatever load() cannot take in is noted in m_unreadable; the next save then sets the old
 * file aside before replacing it, so content this client does not understand is not lost.
 */
#include "platform/linux/SettingsUserDefaults.h"

#include "platform/linux/FileWrites.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStandardPaths>

#include <cerrno>
#include <cstdio>

#include <sys/stat.h>
#include <unistd.h>

namespace tarvelock {

namespace {

const QString dataKey = QStringLiteral("data");

std::optional<UserDefaults::Value> readEntry(const QJsonValue& value)
{
    if (value.isBool())
        return UserDefaults::Value(value.toBool());
    if (value.isString())
        return UserDefaults::Value(value.toString());
    if (!value.isObject())
        return std::nullopt;
    const auto wrapped = value.toObject();
    const auto encoded = wrapped.value(dataKey);
    // Bytes are stored as an object with this one member: {"data": "AQI="} is the two bytes 1 and
    // 2. An object with further members is refused, since writing it back would drop them.
    if (wrapped.size() != 1 || !encoded.isString())
        return std::nullopt;
    // Strict decoding refuses a damaged entry as a whole instead of yielding part of its bytes.
    auto decoded = QByteArray::fromBase64Encoding(encoded.toString().toLatin1(),
                                                  QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        return std::nullopt;
    return UserDefaults::Value(*decoded);
}

QJsonValue entryJson(const UserDefaults::Value& value)
{
    if (const auto* flag = std::get_if<bool>(&value))
        return *flag;
    if (const auto* text = std::get_if<QString>(&value))
        return *text;
    return QJsonObject{{dataKey, QString::fromLatin1(std::get<QByteArray>(value).toBase64())}};
}

} // namespace

SettingsUserDefaults::SettingsUserDefaults()
    : SettingsUserDefaults(defaultFilePath())
{
}

SettingsUserDefaults::SettingsUserDefaults(QString filePath)
    : m_path(std::move(filePath))
{
    load();
}

QString SettingsUserDefaults::defaultFilePath()
{
    // Asked anew each time, so that XDG_CONFIG_HOME moves the file for tests and demos.
    const auto base = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return QDir(base).filePath(QStringLiteral("Tarvelock/Tarvelock.json"));
}

void SettingsUserDefaults::load()
{
    QFile file(m_path);
    // A missing file is no error: the map starts empty and m_unreadable stays clear, so the first
    // save has nothing to set aside.
    if (!file.exists() || QFileInfo(m_path).isDir())
        return;
    if (!file.open(QIODevice::ReadOnly)) {
        m_unreadable = file.errorString();
        return;
    }
    const QByteArray contents = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        m_unreadable = file.errorString();
        return;
    }
    // A blank file holds nothing worth keeping, so it is not treated as unreadable.
    if (contents.trimmed().isEmpty())
        return;
    QJsonParseError error;
    const auto document = QJsonDocument::fromJson(contents, &error);
    if (error.error != QJsonParseError::NoError) {
        m_unreadable = QStringLiteral("%1 at byte %2").arg(error.errorString()).arg(error.offset);
        return;
    }
    if (!document.isObject()) {
        m_unreadable = QStringLiteral("not a JSON object");
        return;
    }
    // What can be read is used; an entry of another shape would be lost by the next write.
    const auto object = document.object();
    // One bad entry does not stop the loop: the good ones before and after it are still loaded,
    // and the first bad one supplies the message.
    for (auto entry = object.begin(); entry != object.end(); ++entry) {
        if (const auto value = readEntry(entry.value()))
            m_values.insert(entry.key(), *value);
        else if (m_unreadable.isEmpty())
            m_unreadable =
                QStringLiteral("the entry \"%1\" has a shape this client does not write").arg(entry.key());
    }
}

std::optional<UserDefaults::Value> SettingsUserDefaults::value(const QString& key) const
{
    const auto found = m_values.constFind(key);
    if (found == m_values.constEnd())
        return std::nullopt;
    return *found;
}

bool SettingsUserDefaults::setValue(const QString& key, const Value& value)
{
    // The map changes before the write, so on false the new value is still answered by value() and
    // goes out with the next save that succeeds.
    m_values.insert(key, value);
    return save();
}

bool SettingsUserDefaults::remove(const QString& key)
{
    m_values.remove(key);
    return save();
}

bool SettingsUserDefaults::save()
{
    if (!FileWrites::makeFolders(QFileInfo(m_path).absolutePath(), 0700).isEmpty())
        return false;
    // This must come before the replacement, and its failure ends the save, or the only copy of
    // the unreadable content would be overwritten.
    if (!m_unreadable.isEmpty() && !keepUnreadable())
        return false;
    QJsonObject object;
    for (auto entry = m_values.cbegin(); entry != m_values.cend(); ++entry)
        object.insert(entry.key(), entryJson(entry.value()));
    return FileWrites::replace(m_path, QJsonDocument(object).toJson(QJsonDocument::Indented), 0600).isEmpty();
}

bool SettingsUserDefaults::keepUnreadable()
{
    const QString stamp = QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMdd'T'HHmmss'Z'"));
    QString kept = m_path + QStringLiteral(".unreadable-") + stamp;
    // When the stamped name is taken, as by another save in the same second, the suffix -2 is
    // tried, then -3, so an earlier kept file is not overwritten by the rename below.
    for (int again = 2; QFileInfo::exists(kept); ++again)
        kept = m_path + QStringLiteral(".unreadable-%1-%2").arg(stamp).arg(again);
    // A second name for the same file keeps it whole even if the new one cannot be written.
    const QByteArray from = QFile::encodeName(m_path);
    const QByteArray to = QFile::encodeName(kept);
    // Where a hard link cannot be made, the file is renamed instead. ENOENT means it has vanished
    // since it was loaded, which leaves nothing to keep and lets the save go on.
    if (::link(from.constData(), to.constData()) != 0 && errno != ENOENT &&
        ::rename(from.constData(), to.constData()) != 0)
        return false;
    if (QFileInfo::exists(kept)) {
        std::fprintf(stderr, "tarvelock: the settings file %s could not be read (%s); it is kept as %s\n",
                     from.constData(), m_unreadable.toLocal8Bit().constData(), to.constData());
    }
    // Cleared so that later saves do not set aside the file this client is about to write.
    m_unreadable.clear();
    return true;
}

} // namespace tarvelock
