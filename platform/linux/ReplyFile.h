#pragma once

#include "TarvelockKit/Core/Bytes.h"

#include <cstddef>
#include <optional>

namespace tarvelock {

// The bytes of a reply that the provider handed over in a memory file.
class ReplyFile {
public:
    // Room behind the bytes that may be read, so that the JSON reader parses them where they
    // lie instead of copying them first.
    static constexpr std::size_t padding = 64;
    // A mapping this large is let go on the release thread: handing back the file's pages
    // takes milliseconds.
    static constexpr std::size_t releasedInBackground = std::size_t(1) << 20;

    // The whole file from its start. A file sealed against shrinking and writing is mapped
    // read-only, not copied: its bytes can no longer change or go while they are read. Any
    // other file is read into an array. Returns nothing when the file cannot be read; throws
    // nothing. The descriptor stays the caller's.
    static std::optional<Bytes> read(int fd, std::size_t size);
};

} // namespace tarvelock
