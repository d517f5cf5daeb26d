#pragma once

#include <QByteArray>
#include <QString>

#include <sys/types.h>

namespace tarvelock {

// Writing the client's own files so that a failure never passes for success: every write is
// checked and flushed to the disk before a file takes its name, so a full disk leaves the old
// file as it was.
class FileWrites {
public:
    FileWrites() = delete;

    // Puts a file holding `contents` with `mode` in place of `path`: the bytes go to a new file
    // beside it, named `path` + `temporaryInfix` + six letters or digits, which then takes the
    // name in one step. Empty when done; otherwise the reason, and `path` is untouched.
    static QString replace(const QString& path, const QByteArray& contents, mode_t mode);
    static inline const QByteArray temporaryInfix = QByteArrayLiteral(".partial-");

    // Removes the new files that writes to `path` left behind when the process ended before they
    // took its name: regular files of this user's with exactly that name. Only the process that
    // owns `path` may call it, with no write of its own under way.
    static void removeLeftovers(const QString& path);

    // Makes `folder` and the folders above it that are missing, each new one with `mode`. An
    // existing folder keeps its mode. Empty when the folder is there; otherwise the reason.
    static QString makeFolders(const QString& folder, mode_t mode);
};

} // namespace tarvelock
