#include "TarvelockCore/Bytes.h"

namespace tarvelock {

Bytes::Bytes(QByteArray array)
    : m_array(std::move(array))
{
}

std::size_t Bytes::readablePadding() const
{
    // Borrowed raw data reports no spare capacity, so it is never read past its end.
    return m_array.capacity() > m_array.size() ? std::size_t(m_array.capacity() - m_array.size()) : 0;
}

} // namespace tarvelock
