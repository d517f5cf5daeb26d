#include "TarvelockApp/Views/FindIndex.h"

#include "TarvelockApp/Views/FindText.h"

#include "TarvelockKit/Status/Device.h"
#include "TarvelockKit/Status/Service.h"

#include <array>

namespace tarvelock {

namespace {

// Whether `text` holds `needle`, a text in lower case, ignoring the case of ASCII letters.
bool holds(std::string_view text, std::string_view needle)
{
    if (needle.size() > text.size())
        return false;
    const char first = needle.front();
    const std::size_t last = text.size() - needle.size();
    for (std::size_t at = 0; at <= last; ++at) {
        if (asciiLower(text[at]) != first)
            continue;
        std::size_t next = 1;
        while (next < needle.size() && asciiLower(text[at + next]) == needle[next])
            ++next;
        if (next == needle.size())
            return true;
    }
    return false;
}

// The bits of a row's characters. Each letter (in either case), digit and mark of `marks` has
// a bit of its own, the first `ownBits`; other ASCII bytes share six bits and bytes beyond
// ASCII fourteen. The two highest bits tell whether a text has capitals or bytes beyond ASCII.
constexpr std::string_view marks = ".- _:/";
constexpr int ownBits = 26 + 10 + int(marks.size());
constexpr std::uint64_t capitals = 1ull << 62;
constexpr std::uint64_t beyondAscii = 1ull << 63;
constexpr std::uint64_t kinds = capitals | beyondAscii;

constexpr std::array<std::uint64_t, 256> characterBits()
{
    std::array<std::uint64_t, 256> bits{};
    for (int byte = 0; byte < 256; ++byte) {
        const auto mark = marks.find(char(byte));
        if (byte >= 'a' && byte <= 'z')
            bits[byte] = 1ull << (byte - 'a');
        else if (byte >= 'A' && byte <= 'Z')
            bits[byte] = 1ull << (byte - 'A') | capitals;
        else if (byte >= '0' && byte <= '9')
            bits[byte] = 1ull << (26 + byte - '0');
        else if (byte != 0 && mark != std::string_view::npos)
            bits[byte] = 1ull << (36 + mark);
        else if (byte < 0x80)
            bits[byte] = 1ull << (ownBits + byte % 6);
        else
            bits[byte] = 1ull << (ownBits + 6 + byte % 14) | beyondAscii;
    }
    return bits;
}

constexpr auto bitsOf = characterBits();
static_assert(ownBits + 6 + 14 <= 62);

// Every text of every row passes through here whenever a new status is shown: four bytes are
// taken at a time, so that one byte's bits need not wait for the last one's.
std::uint64_t charactersOf(std::string_view text)
{
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t size = text.size();
    std::uint64_t a = 0, b = 0, c = 0, d = 0;
    std::size_t at = 0;
    for (; at + 4 <= size; at += 4) {
        a |= bitsOf[bytes[at]];
        b |= bitsOf[bytes[at + 1]];
        c |= bitsOf[bytes[at + 2]];
        d |= bitsOf[bytes[at + 3]];
    }
    for (; at < size; ++at)
        a |= bitsOf[bytes[at]];
    return a | b | c | d;
}

// Whether a row that has every character of `needle` surely holds it: true for one character
// with a bit of its own, and for the empty text.
bool bitsSuffice(std::string_view needle)
{
    if (needle.size() > 1)
        return false;
    return needle.empty() || (bitsOf[static_cast<unsigned char>(needle[0])] & ((1ull << ownBits) - 1)) != 0;
}

} // namespace

template<typename Record>
FindIndex<Record>::FindIndex(const std::vector<Record>& records)
    : m_records(&records)
{
    m_characters.resize(records.size());
    m_forms.resize(records.size());
    for (std::size_t row = 0; row < records.size(); ++row) {
        const Record& record = records[row];
        const std::string_view texts[] = {record.name, record.dnsName, record.address};
        const std::uint64_t characters =
            charactersOf(texts[0]) | charactersOf(texts[1]) | charactersOf(texts[2]);
        if (!(characters & beyondAscii)) {
            m_forms[row] = characters & capitals ? Form::capitals : Form::folded;
            m_characters[row] = characters & ~kinds;
            continue;
        }
        // One folded text of the three fields; the line breaks keep a match inside one field.
        m_forms[row] = Form::other;
        std::string folded = findText(texts[0]) + '\n' + findText(texts[1]) + '\n' + findText(texts[2]);
        m_characters[row] = charactersOf(folded) & ~kinds;
        m_other.emplace(std::uint32_t(row), std::move(folded));
    }
}

template<typename Record> bool FindIndex<Record>::matches(std::size_t row, std::string_view needle) const
{
    const Record& record = (*m_records)[row];
    switch (m_forms[row]) {
    case Form::folded:
        return record.name.view().find(needle) != std::string_view::npos ||
               record.dnsName.view().find(needle) != std::string_view::npos ||
               record.address.view().find(needle) != std::string_view::npos;
    case Form::capitals:
        return holds(record.name, needle) || holds(record.dnsName, needle) || holds(record.address, needle);
    case Form::other:
        return m_other.at(std::uint32_t(row)).find(needle) != std::string::npos;
    }
    return false;
}

template<typename Record>
void FindIndex<Record>::find(std::string_view needle, const std::vector<int>* within,
                             std::vector<int>& rows) const
{
    rows.clear();
    const std::uint64_t wanted = charactersOf(needle) & ~kinds;
    const bool certain = bitsSuffice(needle);
    const auto take = [&](std::size_t row) {
        if ((m_characters[row] & wanted) == wanted && (certain || matches(row, needle)))
            rows.push_back(int(row));
    };
    if (within) {
        for (const int row : *within) {
            if (std::size_t(row) < m_forms.size())
                take(std::size_t(row));
        }
        return;
    }
    for (std::size_t row = 0; row < m_forms.size(); ++row)
        take(row);
}

template<typename Record> std::vector<int> FindIndex<Record>::find(std::string_view needle) const
{
    std::vector<int> rows;
    find(needle, nullptr, rows);
    return rows;
}

template class FindIndex<Device>;
template class FindIndex<Service>;

} // namespace tarvelock
