#include "platform/linux/ReplyFile.h"

#include "TarvelockCore/ParallelLoop.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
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

bool ReplyFile::isFullySealed(int fd)
{
    constexpr int fixed = F_SEAL_WRITE | F_SEAL_SHRINK | F_SEAL_GROW;
    const int seals = ::fcntl(fd, F_GET_SEALS);
    return seals >= 0 && (seals & fixed) == fixed;
}

bool ReplyFile::isSameSealedFile(int kept, int given)
{
    struct stat keptInfo {};
    struct stat givenInfo {};
    if (kept < 0 || given < 0 || ::fstat(kept, &keptInfo) != 0 || ::fstat(given, &givenInfo) != 0)
        return false;
    return keptInfo.st_dev == givenInfo.st_dev && keptInfo.st_ino == givenInfo.st_ino &&
           isFullySealed(kept) && isFullySealed(given);
}

std::optional<Bytes> ReplyFile::read(int fd, std::size_t size)
{
    return readBehind(fd, size, QByteArray(), 0);
}

std::optional<Bytes> ReplyFile::read(int fd, std::size_t size, Bytes likely)
{
    if (likely.size() != size)
        return readBehind(fd, size, likely.takeArray(), 0);
    const char* const expected = likely.view().data();
    const auto slice = std::make_unique_for_overwrite<char[]>(compareSlice);
    std::size_t same = 0;
    while (same < size) {
        const std::size_t length = std::min(compareSlice, size - same);
        const auto n = ::pread(fd, slice.get(), length, off_t(same));
        if (n <= 0)
            break;
        const std::size_t got = std::size_t(n);
        if (std::memcmp(slice.get(), expected + same, got) != 0) {
            same += std::size_t(std::mismatch(slice.get(), slice.get() + got, expected + same).first -
                                slice.get());
            break;
        }
        same += got;
    }
    if (same == size)
        return likely;
    return readBehind(fd, size, likely.takeArray(), same);
}

QByteArray ReplyFile::arrayFor(std::size_t size, QByteArray room, std::size_t known)
{
    // Room that nothing else shares is taken over: its pages are the process's already, where
    // a new array of a large reply would be fresh pages, each zeroed on its first touch. Room to
    // grow keeps a reply that grows by a few bytes a poll in place; room more than twice what a
    // much shorter reply takes is let go of, so that a Network that shrank keeps no more.
    const auto wanted = qsizetype(size + padding);
    if (room.isDetached() && !room.isNull() && room.capacity() <= 2 * wanted) {
        if (room.capacity() < wanted)
            room.reserve(wanted + wanted / 64);
        room.resize(wanted);
        std::memset(room.data() + size, 0, padding);
        room.truncate(qsizetype(size));
        return room;
    }
    QByteArray bytes(qsizetype(size + padding), Qt::Uninitialized);
    std::memset(bytes.data() + size, 0, padding);
    bytes.truncate(qsizetype(size));
    if (known > 0)
        std::memcpy(bytes.data(), room.constData(), known);
    return bytes;
}

std::optional<Bytes> ReplyFile::readBehind(int fd, std::size_t size, QByteArray room, std::size_t known)
{
    QByteArray bytes = arrayFor(size, std::move(room), known);
    char* const data = bytes.data();
    // Copying out of the kernel runs at about the speed of one core: a large reply is read in
    // parts side by side.
    const std::size_t rest = size - known;
    const std::size_t count =
        rest < 2 * readInParts ? 1 : std::min(rest / readInParts, ParallelLoop::threadCount());
    std::vector<Part> parts;
    parts.reserve(count);
    for (std::size_t i = 0; i < count; ++i)
        parts.push_back({known + rest / count * i, i + 1 == count ? size : known + rest / count * (i + 1)});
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
