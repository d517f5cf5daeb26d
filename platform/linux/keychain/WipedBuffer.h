#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace tarvelock {

// Bytes that held a secret, key material or a secret's plain text: overwritten with zeros
// before their memory is given back, in a way the compiler does not drop.
class WipedBuffer {
public:
    explicit WipedBuffer(std::size_t size)
        : m_bytes(size)
    {
    }
    ~WipedBuffer() { wipe(m_bytes.data(), m_bytes.size()); }

    WipedBuffer(const WipedBuffer&) = delete;
    WipedBuffer& operator=(const WipedBuffer&) = delete;

    std::uint8_t* data() { return m_bytes.data(); }
    const std::uint8_t* data() const { return m_bytes.data(); }
    std::size_t size() const { return m_bytes.size(); }

    static void wipe(void* bytes, std::size_t size);

private:
    std::vector<std::uint8_t> m_bytes;
};

} // namespace tarvelock
