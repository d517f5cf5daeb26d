/*
 * Keeps settings in memory as a map and mirrors them to one JSON file. The constructor loads the
 * file once; lookups then use only the map, while each change rewrites the whole file from it.
 * Whatever load() could not take in leaves its reason in m_unreadable, and the next save() sets
 * the old file aside before writing over its name. Loading reports no failure to the caller;
 * saving answers false.
 */
#include "platform/linux/SettingsUserDefaults.h"

#include "platform/linux/FileWrites.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QScopeGuard>
#include <QStandardPaths>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tarvelock {

namespace {

const QString dataKey = QStringLiteral("data");

// Booleans and strings stand for themselves, and bytes are an object with base64 text under one
// key: {"data": "AQI="} gives the two bytes 1 and 2. Numbers, arrays, null and invalid base64 give
// nothing.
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
    // An object with further members is refused, since they would be dropped when the entry is
    // written back.
    if (wrapped.size() != 1 || !encoded.isString())
        return std::nullopt;
    auto decoded = QByteArray::fromBase64Encoding(encoded.toString().toLatin1(),
                                                  QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        return std::nullopt;
    return UserDefaults::Value(*decoded);
}

// The inverse of readEntry(); the two must change together, or a saved value is not recognised at
// the next start. A value that is neither a boolean nor a string must be a byte array, as std::get
// throws for anything else.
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
    // A folder in the file's place counts as no settings and sets no reason, so save() does not
    // try to set it aside.
    if (QFileInfo(m_path).isDir())
        return;
    // Opened without waiting, so that a FIFO or a device in the file's place cannot hold the
    // start; only a regular file of a sensible size is read.
    const QByteArray name = QFile::encodeName(m_path);
    const int fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) {
        // A missing file is the normal state before the first save, so there is nothing to keep.
        if (errno != ENOENT)
            m_unreadable = QString::fromLocal8Bit(std::strerror(errno));
        return;
    }
    const auto closeFile = qScopeGuard([fd] { ::close(fd); });
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        m_unreadable = QString::fromLocal8Bit(std::strerror(errno));
        return;
    }
    if (!S_ISREG(info.st_mode)) {
        m_unreadable = QStringLiteral("not a regular file");
        return;
    }
    if (info.st_size > largestFile) {
        m_unreadable = QStringLiteral("larger than %1 bytes").arg(largestFile);
        return;
    }
    // Read up to a byte past the bound, since the file may have grown since it was looked at.
    QByteArray contents;
    char chunk[64 * 1024];
    // With exactly largestFile bytes read, the loop reads once more: the end of the file accepts
    // them, while further bytes take the size past the bound and are refused below.
    while (contents.size() <= largestFile) {
        const ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            m_unreadable = QString::fromLocal8Bit(std::strerror(errno));
            return;
        }
        if (n == 0)
            break;
        contents.append(chunk, n);
    }
    if (contents.size() > largestFile) {
        m_unreadable = QStringLiteral("larger than %1 bytes").arg(largestFile);
        return;
    }
    // An empty or blank file holds nothing worth keeping, so it counts as no settings rather than
    // as a parse error.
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
    for (auto entry = object.begin(); entry != object.end(); ++entry) {
        // One odd entry does not cost the others: they are loaded, and the first misfit alone
        // supplies the reason that makes save() keep the original.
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
    // The map changes before the file is written, so after a false the new value still holds in
    // this process, and the next save that succeeds writes it too.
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
    // If the old file cannot be set aside, nothing is written, so its contents are not replaced.
    // The FileWrites calls around this report an error as text, so an empty result means success.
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
    // A second file kept within the same second gets the suffix -2, then -3, so an earlier one is
    // not overwritten.
    for (int again = 2; QFileInfo::exists(kept); ++again)
        kept = m_path + QStringLiteral(".unreadable-%1-%2").arg(stamp).arg(again);
    // A second name for the same file keeps it whole even if the new one cannot be written.
    const QByteArray from = QFile::encodeName(m_path);
    const QByteArray to = QFile::encodeName(kept);
    // Renaming is the fallback where a hard link cannot be made. ENOENT passes as success, because
    // a file that has gone since it was loaded leaves nothing to keep.
    if (::link(from.constData(), to.constData()) != 0 && errno != ENOENT &&
        ::rename(from.constData(), to.constData()) != 0)
        return false;
    if (QFileInfo::exists(kept)) {
        std::fprintf(stderr, "tarvelock: the settings file %s could not be read (%s); it is kept as %s\n",
                     from.constData(), m_unreadable.toLocal8Bit().constData(), to.constData());
    }
    // Clearing the reason makes this happen once per load; otherwise each later save would set
    // aside a file that this client wrote itself.
    m_unreadable.clear();
    return true;
}

} // namespace tarvelock
