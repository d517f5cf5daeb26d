#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string_view>
#include <vector>

namespace tarvelock {

// Storage for the texts of one set of records, freed all at once with it. Blocks grow from a
// few KiB for a small Network to 1 MiB for a large one, so neither wastes much room.
//
// An arena is where texts are kept, not part of what they say: copying one gives an empty
// arena (copied records own their texts), and any two compare equal.
class TextArena {
public:
    TextArena() = default;
    TextArena(const TextArena&) noexcept {}
    TextArena& operator=(const TextArena& other) noexcept;
    TextArena(TextArena&&) noexcept = default;
    TextArena& operator=(TextArena&&) noexcept = default;

    // A lasting copy of `text`, valid while this arena lives.
    std::string_view keep(std::string_view text)
    {
        if (text.empty())
            return {};
        if (text.size() > m_left)
            return keepInNewBlock(text);
        char* at = m_next;
        copy(at, text.data(), text.size());
        m_next += text.size();
        m_left -= text.size();
        return {at, text.size()};
    }

    // Takes over the blocks of `other`: its texts stay where they are and last as long as this
    // arena. `other` is left empty.
    void adopt(TextArena&& other);

    // The bytes of the blocks taken so far.
    std::size_t capacity() const { return m_capacity; }

    bool operator==(const TextArena&) const noexcept { return true; }

private:
    // Texts are short: two overlapping moves of a fixed size, inline, are cheaper than a call
    // to memcpy. Every load and store lies within the text.
    static void copy(char* to, const char* from, std::size_t size)
    {
        if (size >= 8 && size <= 16)
            return copyEnds<std::uint64_t>(to, from, size);
        if (size >= 4 && size < 8)
            return copyEnds<std::uint32_t>(to, from, size);
        std::memcpy(to, from, size);
    }
    template<typename Word> static void copyEnds(char* to, const char* from, std::size_t size)
    {
        Word first;
        Word last;
        std::memcpy(&first, from, sizeof(Word));
        std::memcpy(&last, from + size - sizeof(Word), sizeof(Word));
        std::memcpy(to, &first, sizeof(Word));
        std::memcpy(to + size - sizeof(Word), &last, sizeof(Word));
    }

    static constexpr std::size_t firstBlock = std::size_t(4) << 10;
    static constexpr std::size_t largestBlock = std::size_t(1) << 20;

    std::string_view keepInNewBlock(std::string_view text);
    char* newBlock(std::size_t size);

    std::vector<std::unique_ptr<char[]>> m_blocks;
    char* m_next = nullptr;
    std::size_t m_left = 0;
    std::size_t m_capacity = 0;
};

} // namespace tarvelock
