/*
 * Zeroes a caller's bytes with explicit_bzero and skips an empty range.
 */
#include "platform/linux/keychain/WipedBuffer.h"

#include <string.h>

namespace tarvelock {

void WipedBuffer::wipe(void* bytes, std::size_t size)
{
    if (size > 0)
        explicit_bzero(bytes, size);
}

} // namespace tarvelock
