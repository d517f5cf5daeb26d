#include "TarvelockCore/TextArena.h"

#include <algorithm>
#include <cstring>
#include <iterator>

namespace tarvelock {

TextArena& TextArena::operator=(const TextArena& other) noexcept
{
    // The records assigned along with the arena own copies of their texts; what the old texts
    // borrowed is no longer needed.
    if (this != &other)
        *this = TextArena();
    return *this;
}

void TextArena::adopt(TextArena&& other)
{
    m_blocks.insert(m_blocks.end(), std::make_move_iterator(other.m_blocks.begin()),
                    std::make_move_iterator(other.m_blocks.end()));
    m_capacity += other.m_capacity;
    other = TextArena();
}

std::string_view TextArena::keepInNewBlock(std::string_view text)
{
    // A text too large for a block of the current size gets a block to itself, and the
    // current block goes on taking the small ones.
    const std::size_t next = std::min(largestBlock, std::max(firstBlock, m_capacity));
    if (text.size() > next / 4) {
        char* single = newBlock(text.size());
        std::memcpy(single, text.data(), text.size());
        return {single, text.size()};
    }
    m_next = newBlock(next);
    m_left = next;
    return keep(text);
}

char* TextArena::newBlock(std::size_t size)
{
    m_blocks.push_back(std::make_unique_for_overwrite<char[]>(size));
    m_capacity += size;
    return m_blocks.back().get();
}

} // namespace tarvelock
