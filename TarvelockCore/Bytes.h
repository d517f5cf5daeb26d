#pragma once

#include <QByteArray>

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <utility>

namespace tarvelock {

// An immutable block of bytes, and how many bytes behind it may be read: room that lets a JSON
// reader parse the block where it lies. Copies share the bytes.
class Bytes {
public:
    Bytes() = default;
    // The array's bytes; its spare capacity is the room behind them.
    Bytes(QByteArray array);
    Bytes(const Bytes&) = default;
    Bytes& operator=(const Bytes&) = default;
    // A block moved from is empty and no longer tells itself for the block it was.
    Bytes(Bytes&& other) noexcept
        : m_array(std::move(other.m_array))
        , m_id(std::exchange(other.m_id, 0))
    {
    }
    Bytes& operator=(Bytes&& other) noexcept
    {
        m_array = std::move(other.m_array);
        m_id = std::exchange(other.m_id, 0);
        return *this;
    }

    // Tells this block from every other made in the process, whatever their bytes: copies
    // share it, and bytes read anew into the room of a block that was let go of get another.
    // 0 for none.
    std::uint64_t id() const { return m_id; }
    // Gives up the array, for its room to take other bytes; the block is left empty.
    QByteArray takeArray();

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
    std::uint64_t m_id = 0;
};

} // namespace tarvelock
