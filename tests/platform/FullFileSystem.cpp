/*
 * Provides a folder in which writes can be made to fail, through a small tmpfs or a lowered
 * file-size limit. The constructor tries the mount and notes the outcome, exhaust() acts on that
 * choice, and the destructor takes back the limit or the mount.
 */
#include "tests/platform/FullFileSystem.h"

#include <QFile>

#include <cerrno>
#include <csignal>
#include <cstring>

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

namespace tarvelock::test {

namespace {

constexpr rlim_t limitedFileSize = 16;

} // namespace

FullFileSystem::FullFileSystem()
{
    if (!m_folder.isValid())
        return;
    const QByteArray folder = QFile::encodeName(m_folder.path());
    // The namespace belongs to this thread alone, and private mounts keep the tmpfs from
    // reaching the machine's own mount table.
    if (::unshare(CLONE_NEWNS) == 0 && ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
        ::mount("tarvelock-full", folder.constData(), "tmpfs", MS_NOSUID | MS_NODEV, "size=64k,mode=0700") ==
            0) {
        m_mounted = true;
        m_kind = QStringLiteral("a 64 KiB tmpfs filled up");
    } else {
        m_kind = QStringLiteral("a file-size limit of %1 bytes (mounting a tmpfs is not permitted here: %2)")
                     .arg(limitedFileSize)
                     .arg(QString::fromLocal8Bit(std::strerror(errno)));
    }
}

FullFileSystem::~FullFileSystem()
{
    if (m_limited)
        ::setrlimit(RLIMIT_FSIZE, &m_limit);
    // This runs before m_folder is destroyed, so the mount is gone when the temporary directory is
    // removed. Detaching works even while a file in it is still open.
    if (m_mounted)
        ::umount2(QFile::encodeName(m_folder.path()).constData(), MNT_DETACH);
}

void FullFileSystem::exhaust()
{
    if (m_mounted) {
        const QByteArray filler = QFile::encodeName(m_folder.path() + QStringLiteral("/filler"));
        const int fd = ::open(filler.constData(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
        // At most 16 blocks of 4096 bytes fit into 64 KiB; the write after that fails and ends the
        // loop.
        const QByteArray block(4096, 'x');
        while (fd >= 0 && ::write(fd, block.constData(), size_t(block.size())) > 0) {
        }
        if (fd >= 0)
            ::close(fd);
        return;
    }
    // The write past the limit then fails with EFBIG instead of ending the process.
    std::signal(SIGXFSZ, SIG_IGN);
    ::getrlimit(RLIMIT_FSIZE, &m_limit);
    // Only the soft limit drops. The hard limit stays, so the destructor can raise the soft one
    // again without privileges.
    const rlimit lowered{limitedFileSize, m_limit.rlim_max};
    m_limited = ::setrlimit(RLIMIT_FSIZE, &lowered) == 0;
}

} // namespace tarvelock::test
