/*
 * Replaces files whole, clears away temporary files of interrupted replacements, and makes missing
 * folders. A replacement is written, flushed and closed under a temporary name in the target's
 * folder, then renamed onto the target. Cleanup recognises leftovers by that same name pattern, so
 * the two must change together.
 */
#include "platform/linux/FileWrites.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tarvelock {

namespace {

QString reason(const QString& what, int error)
{
    return what + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(error));
}

bool writeAll(int fd, const QByteArray& contents)
{
    const char* next = contents.constData();
    qsizetype left = contents.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, next, size_t(left));
        if (written < 0 && errno == EINTR)
            continue;
        if (written < 0)
            return false;
        // A write may take only part: if 4 of 10 bytes go out, the next round starts at the fifth
        // with 6 left.
        next += written;
        left -= written;
    }
    return true;
}

} // namespace

QString FileWrites::replace(const QString& path, const QByteArray& contents, mode_t mode)
{
    const QByteArray target = QFile::encodeName(path);
    QByteArray temporary = target + temporaryInfix + "XXXXXX";
    // Fills in the six X's in place, so `temporary` holds the real name for the rename and unlink
    // below.
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0)
        return reason(QStringLiteral("cannot create a file beside ") + path, errno);

    QString failure;
    // Sets the exact mode, which the umask does not narrow as it does for mkdir in makeFolders.
    if (::fchmod(fd, mode) != 0)
        failure = reason(QStringLiteral("cannot set the mode of ") + path, errno);
    else if (!writeAll(fd, contents))
        failure = reason(QStringLiteral("cannot write ") + path, errno);
    // Some file systems report a full disk only when the data reaches it.
    else if (::fsync(fd) != 0)
        failure = reason(QStringLiteral("cannot write ") + path, errno);
    // The descriptor is closed on every path, but an earlier failure keeps its own reason.
    if (::close(fd) != 0 && failure.isEmpty())
        failure = reason(QStringLiteral("cannot write ") + path, errno);
    if (failure.isEmpty() && ::rename(temporary.constData(), target.constData()) != 0)
        failure = reason(QStringLiteral("cannot replace ") + path, errno);
    if (!failure.isEmpty())
        ::unlink(temporary.constData());
    return failure;
}

void FileWrites::removeLeftovers(const QString& path)
{
    const QFileInfo target(path);
    const QString prefix = target.fileName() + QString::fromLatin1(temporaryInfix);
    const QString folder = target.absolutePath();
    const auto names = QDir(folder).entryList({prefix + QStringLiteral("??????")},
                                              QDir::Files | QDir::System | QDir::Hidden);
    for (const auto& name : names) {
        const QStringView letters = QStringView(name).mid(prefix.size());
        // The question marks match any character, so a name ending in "ab-123" is passed over
        // here. The range check comes first because isalnum is undefined for larger values.
        if (!std::all_of(letters.begin(), letters.end(),
                         [](QChar c) { return c.unicode() < 128 && std::isalnum(int(c.unicode())); }))
            continue;
        const QByteArray leftover = QFile::encodeName(QDir(folder).filePath(name));
        struct stat seen {};
        // lstat does not follow links, so a symbolic link with a matching name stays.
        if (::lstat(leftover.constData(), &seen) == 0 && S_ISREG(seen.st_mode) && seen.st_uid == ::geteuid())
            ::unlink(leftover.constData());
    }
}

QString FileWrites::makeFolders(const QString& folder, mode_t mode)
{
    const QString absolute = QDir::cleanPath(QDir(folder).absolutePath());
    QString made;
    for (const auto& part : absolute.split(u'/', Qt::SkipEmptyParts)) {
        made += u'/' + part;
        const QByteArray name = QFile::encodeName(made);
        if (::mkdir(name.constData(), mode) == 0)
            continue;
        // Trying mkdir first means a folder that another process makes meanwhile counts as
        // existing.
        if (errno != EEXIST)
            return reason(QStringLiteral("cannot make the folder ") + made, errno);
        // EEXIST also comes for a plain file; stat follows links, so a link to a folder is
        // accepted.
        struct stat seen {};
        if (::stat(name.constData(), &seen) != 0 || !S_ISDIR(seen.st_mode))
            return reason(QStringLiteral("cannot make the folder ") + made, ENOTDIR);
    }
    return QString();
}

} // namespace tarvelock
