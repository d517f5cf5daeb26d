#include "TarvelockKit/Core/Bytes.h"

namespace tarvelock {

Bytes::Bytes(QByteArray array)
    : m_array(std::move(array))
{
}

Bytes::Bytes(const char* data, std::size_t size, std::size_t readablePadding,
             std::shared_ptr<const void> owner)
    : m_owner(std::move(owner))
    , m_view(data, size)
    , m_padding(readablePadding)
{
}

std::size_t Bytes::readablePadding() const
{
    if (m_owner)
        return m_padding;
    // The spare capacity of the array; borrowed raw data reports none, so it is never read past
    // its end.
    return m_array.capacity() > m_array.size() ? std::size_t(m_array.capacity() - m_array.size()) : 0;
}

QByteArray Bytes::toByteArray() const
{
    if (!m_owner)
        return m_array;
    return QByteArray(m_view.data(), qsizetype(m_view.size()));
}

} // namespace tarvelock
