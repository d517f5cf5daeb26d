#pragma once

#include <compare>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace tarvelock {

// A record's UTF-8 text in sixteen bytes: where the bytes are and how many. A text either owns
// its bytes or borrows them from storage that outlives it: the texts of a decoded status
// borrow from the status's TextArena, so that a large Network costs one allocation per block
// of texts rather than one per text.
//
// A copy always owns its bytes, so a record copied out of a status stays valid on its own. A
// move takes the bytes over as they are: a borrowed text stays borrowed and is valid only while
// the arena it borrows from lives (records moved within their status, or the status as a whole).
// The bytes are not followed by a NUL.
class Text {
public:
    Text() noexcept = default;
    Text(std::string_view text);
    Text(const char* text)
        : Text(std::string_view(text))
    {
    }
    Text(const std::string& text)
        : Text(std::string_view(text))
    {
    }

    // A text of bytes that the caller keeps alive and unchanged for as long as the text lives.
    static Text borrowing(std::string_view bytes)
    {
        Text text;
        text.m_size = checkedSize(bytes.size());
        text.m_data = bytes.data();
        return text;
    }

    Text(const Text& other)
        : Text(other.view())
    {
    }
    Text(Text&& other) noexcept
        : m_data(other.m_data)
        , m_size(other.m_size)
        , m_owned(other.m_owned)
    {
        other.m_data = nullptr;
        other.m_size = 0;
        other.m_owned = false;
    }
    Text& operator=(const Text& other);
    Text& operator=(Text&& other) noexcept;
    ~Text()
    {
        if (m_owned)
            delete[] m_data;
    }

    const char* data() const noexcept { return m_data ? m_data : ""; }
    std::size_t size() const noexcept { return m_size; }
    bool empty() const noexcept { return m_size == 0; }
    std::string_view view() const noexcept { return {data(), m_size}; }
    operator std::string_view() const noexcept { return view(); }
    std::string str() const { return std::string(view()); }

    friend bool operator==(const Text& a, const Text& b) noexcept { return a.view() == b.view(); }
    friend bool operator==(const Text& a, std::string_view b) noexcept { return a.view() == b; }
    friend bool operator==(const Text& a, const std::string& b) noexcept { return a.view() == b; }
    friend bool operator==(const Text& a, const char* b) noexcept { return a.view() == b; }
    friend std::strong_ordering operator<=>(const Text& a, const Text& b) noexcept
    {
        return a.view() <=> b.view();
    }

private:
    static std::uint32_t checkedSize(std::size_t size)
    {
        if (size > UINT32_MAX) [[unlikely]]
            tooLong();
        return std::uint32_t(size);
    }
    [[noreturn]] static void tooLong();

    const char* m_data = nullptr;
    std::uint32_t m_size = 0;
    bool m_owned = false;
};

static_assert(sizeof(Text) == 16);

} // namespace tarvelock
