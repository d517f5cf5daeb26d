#include "TarvelockApp/Views/FindIndex.h"

#include "TarvelockApp/Views/FindText.h"

namespace tarvelock {

namespace {

constexpr char lower(char byte)
{
    return byte >= 'A' && byte <= 'Z' ? char(byte - 'A' + 'a') : byte;
}

constexpr std::uint64_t pairBit(char first, char second)
{
    const auto hash = (unsigned(static_cast<unsigned char>(first)) * 31u + static_cast<unsigned char>(second)) * 2654435761u;
    return std::uint64_t(1) << (hash >> 26);
}

// The pairs of characters of `text`, lowered as findText lowers ASCII.
std::uint64_t pairsOf(std::string_view text)
{
    std::uint64_t mask = 0;
    for (std::size_t at = 1; at < text.size(); ++at)
        mask |= pairBit(lower(text[at - 1]), lower(text[at]));
    return mask;
}

// Whether `text` holds `needle`, a text in lower case, ignoring the case of ASCII letters.
bool holds(std::string_view text, std::string_view needle)
{
    if (needle.size() > text.size())
        return false;
    const char first = needle.front();
    const std::size_t last = text.size() - needle.size();
    for (std::size_t at = 0; at <= last; ++at) {
        if (lower(text[at]) != first)
            continue;
        std::size_t next = 1;
        while (next < needle.size() && lower(text[at + next]) == needle[next])
            ++next;
        if (next == needle.size())
            return true;
    }
    return false;
}

} // namespace

FindIndex::FindIndex(std::size_t rows, FieldsOf fields)
    : m_fields(std::move(fields))
{
    m_masks.resize(rows);
    for (std::size_t row = 0; row < rows; ++row) {
        const Fields texts = m_fields(row);
        if (isAscii(texts[0]) && isAscii(texts[1]) && isAscii(texts[2])) {
            m_masks[row] = pairsOf(texts[0]) | pairsOf(texts[1]) | pairsOf(texts[2]);
            continue;
        }
        // One folded text of the three fields; the line breaks keep a match inside one field.
        std::string folded = findText(texts[0]) + '\n' + findText(texts[1]) + '\n' + findText(texts[2]);
        m_masks[row] = pairsOf(folded);
        m_folded.emplace(std::uint32_t(row), std::move(folded));
    }
}

bool FindIndex::matches(std::size_t row, std::string_view needle, std::uint64_t mask) const
{
    if ((m_masks[row] & mask) != mask)
        return false;
    if (const auto folded = m_folded.find(std::uint32_t(row)); folded != m_folded.end())
        return folded->second.find(needle) != std::string::npos;
    const Fields texts = m_fields(row);
    return holds(texts[0], needle) || holds(texts[1], needle) || holds(texts[2], needle);
}

std::vector<int> FindIndex::find(std::string_view needle, const std::vector<int>* within) const
{
    std::vector<int> rows;
    if (needle.empty())
        return rows;
    const std::uint64_t mask = pairsOf(needle);
    if (within) {
        for (const int row : *within) {
            if (std::size_t(row) < m_masks.size() && matches(std::size_t(row), needle, mask))
                rows.push_back(row);
        }
        return rows;
    }
    for (std::size_t row = 0; row < m_masks.size(); ++row) {
        if (matches(row, needle, mask))
            rows.push_back(int(row));
    }
    return rows;
}

std::size_t FindIndex::memoryUsed() const
{
    std::size_t bytes = m_masks.capacity() * sizeof(std::uint64_t);
    bytes += m_folded.bucket_count() * sizeof(void*);
    for (const auto& [row, text] : m_folded)
        bytes += sizeof(std::pair<const std::uint32_t, std::string>) + 2 * sizeof(void*) + text.capacity();
    return bytes;
}

} // namespace tarvelock
