#include "platform/linux/KeptReplyFile.h"

#include "platform/linux/ReplyFile.h"

#include <fcntl.h>
#include <unistd.h>

namespace tarvelock {

KeptReplyFile::~KeptReplyFile()
{
    forget();
}

std::optional<Bytes> KeptReplyFile::read(int fd, std::size_t size, std::optional<Bytes> likely)
{
    // Only the very reply read from the kept file may stand for it: another with equal bytes
    // would do as well, but telling them apart would cost the read this saves.
    const bool keptIsLikely = likely && m_reply && m_reply->id() == likely->id() && likely->size() == size;
    if (keptIsLikely && ReplyFile::isSameSealedFile(m_fd, fd))
        return likely;
    // Seals are looked at before the read: a file sealed only afterwards may have been changed
    // after its bytes were taken, so what was read from it cannot stand for it later.
    const bool sealedWhenRead = ReplyFile::isFullySealed(fd);
    forget();
    auto bytes = likely ? ReplyFile::read(fd, size, std::move(*likely)) : ReplyFile::read(fd, size);
    likely.reset();
    if (!bytes)
        return std::nullopt;
    if (!sealedWhenRead)
        return bytes;
    m_fd = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
    if (m_fd >= 0)
        m_reply = bytes;
    return bytes;
}

void KeptReplyFile::forget()
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
    m_reply.reset();
}

} // namespace tarvelock
