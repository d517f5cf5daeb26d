#pragma once

#include <cstddef>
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
    TextArena(const TextArena&) noexcept { }
    TextArena& operator=(const TextArena& other) noexcept;
    TextArena(TextArena&&) noexcept = default;
    TextArena& operator=(TextArena&&) noexcept = default;

    // A lasting copy of `text`, valid while this arena lives.
    std::string_view keep(std::string_view text);

    // The bytes of the blocks taken so far.
    std::size_t capacity() const { return m_capacity; }

    bool operator==(const TextArena&) const noexcept { return true; }

private:
    static constexpr std::size_t firstBlock = std::size_t(4) << 10;
    static constexpr std::size_t largestBlock = std::size_t(1) << 20;

    char* newBlock(std::size_t atLeast);

    std::vector<std::unique_ptr<char[]>> m_blocks;
    char* m_next = nullptr;
    std::size_t m_left = 0;
    std::size_t m_capacity = 0;
};

} // namespace tarvelock
