#include "platform/linux/ReplyFile.h"

#include "TarvelockKit/Core/BackgroundRelease.h"

#include <cstring>
#include <memory>

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

namespace tarvelock {

namespace {

// Pages mapped at `base`, unmapped when it goes.
struct Mapping {
    Mapping(void* base, std::size_t length)
        : base(base)
        , length(length)
    {
    }
    Mapping(const Mapping&) = delete;
    Mapping& operator=(const Mapping&) = delete;
    ~Mapping() { ::munmap(base, length); }

    void* const base;
    const std::size_t length;
};

bool isSealed(int fd)
{
    constexpr int needed = F_SEAL_SHRINK | F_SEAL_WRITE;
    const int seals = ::fcntl(fd, F_GET_SEALS);
    return seals >= 0 && (seals & needed) == needed;
}

std::size_t roundedToPages(std::size_t bytes)
{
    const auto page = std::size_t(::sysconf(_SC_PAGESIZE));
    return (bytes + page - 1) / page * page;
}

// The file's pages, followed by zeroed pages up to `padding` bytes past its end: a page past
// the end of a file may not be read, so those come from an anonymous mapping underneath.
std::optional<Bytes> map(int fd, std::size_t size)
{
    const std::size_t length = roundedToPages(size + ReplyFile::padding);
    void* const base = ::mmap(nullptr, length, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (base == MAP_FAILED)
        return std::nullopt;
    auto mapping = std::make_unique<Mapping>(base, length);
    if (::mmap(base, roundedToPages(size), PROT_READ, MAP_SHARED | MAP_FIXED, fd, 0) == MAP_FAILED)
        return std::nullopt;
    const auto* const bytes = static_cast<const char*>(base);
    std::shared_ptr<const void> owner(mapping.release(), [](const void* held) {
        std::unique_ptr<Mapping> mapping(static_cast<Mapping*>(const_cast<void*>(held)));
        if (mapping->length >= ReplyFile::releasedInBackground)
            BackgroundRelease::release(std::move(mapping), BackgroundRelease::Then::keepMemory);
    });
    return Bytes(bytes, size, length - size, std::move(owner));
}

std::optional<Bytes> copy(int fd, std::size_t size)
{
    QByteArray bytes(qsizetype(size + ReplyFile::padding), Qt::Uninitialized);
    std::memset(bytes.data() + size, 0, ReplyFile::padding);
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
    bytes.truncate(qsizetype(done));
    return Bytes(std::move(bytes));
}

} // namespace

std::optional<Bytes> ReplyFile::read(int fd, std::size_t size)
{
    if (size > 0 && isSealed(fd)) {
        if (auto mapped = map(fd, size))
            return mapped;
    }
    return copy(fd, size);
}

} // namespace tarvelock
