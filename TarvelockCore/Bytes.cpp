#include "TarvelockCore/Bytes.h"

#include <atomic>
#include <utility>

namespace tarvelock {

namespace {

std::atomic<std::uint64_t> lastID{0};

} // namespace

Bytes::Bytes(QByteArray array)
    : m_array(std::move(array))
    , m_id(lastID.fetch_add(1, std::memory_order_relaxed) + 1)
{
}

QByteArray Bytes::takeArray()
{
    m_id = 0;
    return std::exchange(m_array, QByteArray());
}

std::size_t Bytes::readablePadding() const
{
    // Borrowed raw data reports no spare capacity, so it is never read past its end.
    return m_array.capacity() > m_array.size() ? std::size_t(m_array.capacity() - m_array.size()) : 0;
}

} // namespace tarvelock
