#include "platform/linux/keychain/WipedBuffer.h"

#include <string.h>

namespace tarvelock {

void WipedBuffer::wipe(void* bytes, std::size_t size)
{
    if (size > 0)
        explicit_bzero(bytes, size);
}

void WipedBuffer::wipe(QByteArray& bytes)
{
    // A shared copy would be detached, and the copy wiped rather than the bytes themselves; the
    // caller drops the other holders first.
    if (!bytes.isDetached()) {
        bytes.clear();
        return;
    }
    wipe(bytes.data(), std::size_t(bytes.size()));
    bytes.clear();
}

} // namespace tarvelock
