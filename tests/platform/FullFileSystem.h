#pragma once

#include <QString>
#include <QTemporaryDir>

#include <sys/resource.h>

namespace tarvelock::test {

// A folder on which writes run out of room. Where the test may mount file systems it is a tiny
// tmpfs, mounted in a mount namespace of the test's own so that nothing outside sees it, and
// `exhaust()` fills it up; elsewhere `exhaust()` lowers the file-size limit of the process so
// that a write of more than a few bytes fails. `kind()` says which one the test got.
class FullFileSystem {
public:
    FullFileSystem();
    ~FullFileSystem();
    FullFileSystem(const FullFileSystem&) = delete;
    FullFileSystem& operator=(const FullFileSystem&) = delete;

    bool isValid() const { return m_folder.isValid(); }
    QString path() const { return m_folder.path(); }
    const QString& kind() const { return m_kind; }

    // From here on the next file written below path() cannot get its bytes onto the disk.
    void exhaust();

private:
    QTemporaryDir m_folder;
    bool m_mounted = false;
    bool m_limited = false;
    rlimit m_limit{};
    QString m_kind;
};

} // namespace tarvelock::test
