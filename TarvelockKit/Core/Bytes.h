#pragma once

#include <QByteArray>

#include <cstddef>
#include <memory>
#include <string_view>

namespace tarvelock {

// An immutable block of bytes, held either in a QByteArray or in memory that an owner keeps
// readable (the mapped pages of a sealed file, say). Copies share the bytes. Either way a
// number of bytes behind the block may be read, which lets a JSON reader parse it in place.
class Bytes {
public:
    Bytes() = default;
    Bytes(QByteArray array);
    // `size` bytes at `data`, followed by `readablePadding` readable bytes, for as long as
    // `owner` lives.
    Bytes(const char* data, std::size_t size, std::size_t readablePadding, std::shared_ptr<const void> owner);

    std::string_view view() const
    {
        return m_owner ? m_view : std::string_view(m_array.constData(), m_array.size());
    }
    std::size_t size() const { return view().size(); }
    bool isEmpty() const { return size() == 0; }
    // How many bytes behind the block may be read (and never written).
    std::size_t readablePadding() const;
    // The bytes in an array: the array itself, or a copy of memory held by an owner.
    QByteArray toByteArray() const;

    friend bool operator==(const Bytes& left, const Bytes& right) { return left.view() == right.view(); }

private:
    QByteArray m_array;
    std::shared_ptr<const void> m_owner;
    std::string_view m_view;
    std::size_t m_padding = 0;
};

} // namespace tarvelock
