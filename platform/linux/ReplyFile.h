#pragma once

#include "TarvelockCore/Bytes.h"

#include <cstddef>
#include <optional>

namespace tarvelock {

// The bytes of a reply that the provider handed over in a memory file.
class ReplyFile {
public:
    // Zeroed room behind the bytes, so that the JSON reader parses them where they lie instead
    // of copying them first.
    static constexpr std::size_t padding = 64;
    // A file of at least twice this is read in parts of at least this, side by side.
    static constexpr std::size_t readInParts = std::size_t(2) << 20;

    // The whole file from its start, read into an array with that room behind it. The file is
    // read, not mapped: an array freed by the last poll is warm for the next, where touching the
    // pages of a fresh mapping costs more than the copy on many machines. Returns nothing when
    // the file cannot be read; throws nothing. The descriptor stays the caller's.
    static std::optional<Bytes> read(int fd, std::size_t size);

    // The same, for a file that likely holds the bytes of `likely`: it is compared with them a
    // slice at a time, on this thread alone and without an array of its own, and when it holds
    // them `likely` itself is returned. A file that differs is read as above, taking the part
    // before the first difference from `likely`; into `likely`'s own array when no other copy
    // of it is left, so that a changed reply never needs the room of two.
    static std::optional<Bytes> read(int fd, std::size_t size, Bytes likely);
    // The slice that a file is compared in: small enough to stay in the core's cache.
    static constexpr std::size_t compareSlice = std::size_t(128) << 10;

    // Whether `given` is the very file behind `kept` and neither can change: both sealed
    // against writing, shrinking and growing. Such a file still holds what was read from it
    // before, so it need not be read again. Reads nothing.
    static bool isSameSealedFile(int kept, int given);
    // Whether the file behind `fd` is sealed against writing, shrinking and growing, so that
    // what is read from it now is what it holds for good.
    static bool isFullySealed(int fd);

private:
    // An array of `size` bytes with zeroed room behind, whose first `known` bytes are those of
    // `room`: `room` itself when nothing else shares it, else a new one.
    static QByteArray arrayFor(std::size_t size, QByteArray room, std::size_t known);
    // Reads the file behind the first `known` bytes, which `room` holds.
    static std::optional<Bytes> readBehind(int fd, std::size_t size, QByteArray room, std::size_t known);
};

} // namespace tarvelock
