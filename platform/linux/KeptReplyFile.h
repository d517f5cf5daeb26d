#pragma once

#include "TarvelockCore/Bytes.h"

#include <cstddef>
#include <optional>

namespace tarvelock {

// The reply file read last, held open beside the reply read from it. A provider may send that
// very file again while its answer is unchanged; sealed against writing, shrinking and growing,
// it still holds the kept reply, which is then given without a byte read.
class KeptReplyFile {
public:
    KeptReplyFile() = default;
    KeptReplyFile(const KeptReplyFile&) = delete;
    KeptReplyFile& operator=(const KeptReplyFile&) = delete;
    ~KeptReplyFile();

    // The reply in `fd`, a file of `size` bytes, as ReplyFile::read gives it for `likely`. A
    // file that was fully sealed when it was read (a copy of its descriptor) and its reply are
    // kept for the next call in place of those kept before; when the file cannot be read or was
    // not sealed yet, nothing stays kept. The reply kept before is let go of before the file is
    // read, so a changed reply may take the room of `likely` where the caller kept no copy of
    // it. The descriptor stays the caller's.
    std::optional<Bytes> read(int fd, std::size_t size, std::optional<Bytes> likely);
    void forget();
    bool holdsFile() const { return m_fd >= 0; }

private:
    int m_fd = -1;
    std::optional<Bytes> m_reply;
};

} // namespace tarvelock
