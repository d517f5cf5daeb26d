#pragma once

#include <cstddef>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

namespace tarvelock {

// A large JSON text cut so that its long lists of objects can be read in parts side by side.
//
// The cuts are found from the bytes alone, without reading the text: a list opens at the first
// `"key": [` of its key, and a cut is a comma between `}` and `{`, one about every
// `partBytes` from there up to where the next list opens. The bytes alone cannot tell whether
// such a comma separates two objects of the list or lies inside a string: reading tells. Each
// part is read as a list on its own, and the rest (the whole text but the parts, so each list's
// last objects are in it) as the record. When every part reads as a list and the rest reads
// each list where it was found, the parts are their lists' leading objects: the first part of
// a list began just after it opened, and each later one where the part before it ended, since a
// part that began or ended in the wrong place would not have read. When anything does not
// read, the text is read again in one piece, which reports what is wrong with it.
class JsonListCuts {
public:
    struct Part {
        // The list's index among the keys.
        std::size_t list;
        // The part's index within its list.
        std::size_t index;
        // The objects, separated by commas, with no comma before the first or after the last.
        std::string_view bytes;
    };

    // A text shorter than this is read in one piece: the parts would not pay for the threads.
    static constexpr std::size_t shortestCutText = std::size_t(1) << 20;
    static constexpr std::size_t smallestPart = std::size_t(256) << 10;

    // `keys` are the keys of the lists to cut, which the text's root object may hold.
    JsonListCuts(std::string_view text, std::span<const std::string_view> keys);

    bool empty() const { return m_parts.empty(); }
    // In the order of the text.
    const std::vector<Part>& parts() const { return m_parts; }
    std::size_t partCount(std::size_t list) const { return m_partCounts[list]; }
    // Where list `list` opens in the rest (its '['); null when the list has no part.
    const char* opening(std::size_t list) const { return m_openings[list]; }

    // The text without its parts, followed by `restPadding` zeroed bytes.
    std::string_view rest() const { return {m_rest.get(), m_restSize}; }
    static constexpr std::size_t restPadding = 64;

private:
    std::vector<Part> m_parts;
    std::vector<std::size_t> m_partCounts;
    std::vector<const char*> m_openings;
    std::unique_ptr<char[]> m_rest;
    std::size_t m_restSize = 0;
};

} // namespace tarvelock
