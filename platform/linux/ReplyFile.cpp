#include "platform/linux/ReplyFile.h"

#include <cstring>

#include <unistd.h>

namespace tarvelock {

std::optional<Bytes> ReplyFile::read(int fd, std::size_t size)
{
    QByteArray bytes(qsizetype(size + padding), Qt::Uninitialized);
    std::memset(bytes.data() + size, 0, padding);
    bytes.truncate(qsizetype(size));
    std::size_t done = 0;
    while (done < size) {
        const auto n = ::pread(fd, bytes.data() + done, size - done, off_t(done));
        if (n < 0)
            return std::nullopt;
        if (n == 0)
            break;
        done += std::size_t(n);
    }
    // A file shorter than it was said to be gives what it holds, zeroed behind as well.
    std::memset(bytes.data() + done, 0, size - done);
    bytes.truncate(qsizetype(done));
    return Bytes(std::move(bytes));
}

} // namespace tarvelock
