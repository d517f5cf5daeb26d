#pragma once

#include <QByteArray>

#include <cstddef>
#include <string_view>

namespace tarvelock {

// An immutable block of bytes, and how many bytes behind it may be read: room that lets a JSON
// reader parse the block where it lies. Copies share the bytes.
class Bytes {
public:
    Bytes() = default;
    // The array's bytes; its spare capacity is the room behind them.
    Bytes(QByteArray array);

    std::string_view view() const { return {m_array.constData(), std::size_t(m_array.size())}; }
    std::size_t size() const { return std::size_t(m_array.size()); }
    bool isEmpty() const { return m_array.isEmpty(); }
    // How many bytes behind the block may be read (and never written).
    std::size_t readablePadding() const;
    const QByteArray& toByteArray() const { return m_array; }

    // Copies of one block are equal without a look at their bytes.
    friend bool operator==(const Bytes& left, const Bytes& right)
    {
        return (left.m_array.constData() == right.m_array.constData() && left.size() == right.size()) ||
               left.m_array == right.m_array;
    }

private:
    QByteArray m_array;
};

} // namespace tarvelock
