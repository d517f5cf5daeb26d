#include "platform/linux/ReplyFile.h"

#include "TarvelockKit/Core/ParallelLoop.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include <unistd.h>

namespace tarvelock {

namespace {

// A range of the file that one thread reads, and how much of it the file held.
struct Part {
    std::size_t begin;
    std::size_t end;
    std::size_t read = 0;
    bool failed = false;
};

void readPart(int fd, char* bytes, Part& part)
{
    while (part.begin + part.read < part.end) {
        const std::size_t at = part.begin + part.read;
        const auto n = ::pread(fd, bytes + at, part.end - at, off_t(at));
        if (n < 0) {
            part.failed = true;
            return;
        }
        if (n == 0)
            return;
        part.read += std::size_t(n);
    }
}

} // namespace

std::optional<Bytes> ReplyFile::read(int fd, std::size_t size)
{
    QByteArray bytes(qsizetype(size + padding), Qt::Uninitialized);
    std::memset(bytes.data() + size, 0, padding);
    bytes.truncate(qsizetype(size));
    // Copying out of the kernel runs at about the speed of one core: a large reply is read in
    // parts side by side.
    const std::size_t count =
        size < 2 * readInParts ? 1 : std::min(size / readInParts, ParallelLoop::threadCount());
    std::vector<Part> parts;
    parts.reserve(count);
    for (std::size_t i = 0; i < count; ++i)
        parts.push_back({size / count * i, i + 1 == count ? size : size / count * (i + 1)});
    char* const data = bytes.data();
    ParallelLoop::run(count, [&](std::size_t i) { readPart(fd, data, parts[i]); });
    // The file ends where the first part that it did not fill ends.
    std::size_t done = size;
    for (const auto& part : parts) {
        if (part.failed)
            return std::nullopt;
        if (part.begin + part.read < part.end) {
            done = part.begin + part.read;
            break;
        }
    }
    // A file shorter than it was said to be gives what it holds, zeroed behind as well.
    std::memset(data + done, 0, size - done);
    bytes.truncate(qsizetype(done));
    return Bytes(std::move(bytes));
}

} // namespace tarvelock
