#include "TarvelockApp/Views/FindIndex.h"

#include "TarvelockApp/Views/FindText.h"

#include "TarvelockKit/Status/Device.h"
#include "TarvelockKit/Status/Service.h"

#include <cstring>

namespace tarvelock {

namespace {

constexpr char lower(char byte)
{
    return byte >= 'A' && byte <= 'Z' ? char(byte - 'A' + 'a') : byte;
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

constexpr std::uint64_t everyByte(std::uint8_t value)
{
    return 0x0101010101010101ull * value;
}

// Whether any byte of an ASCII word lies strictly between `low` and `high`.
constexpr bool hasByteBetween(std::uint64_t word, std::uint8_t low, std::uint8_t high)
{
    return ((everyByte(127 + high) - (word & everyByte(127))) & ~word &
            ((word & everyByte(127)) + everyByte(127 - low)) & everyByte(128)) != 0;
}

struct Kinds {
    bool ascii = true;
    bool capitals = false;
};

// Eight bytes at a time: the index is made whenever a new status comes while the find is used.
void classify(std::string_view text, Kinds& kinds)
{
    std::size_t at = 0;
    for (; at + 8 <= text.size(); at += 8) {
        std::uint64_t word;
        std::memcpy(&word, text.data() + at, sizeof word);
        if (word & everyByte(128)) {
            kinds.ascii = false;
            return;
        }
        kinds.capitals = kinds.capitals || hasByteBetween(word, 'A' - 1, 'Z' + 1);
    }
    for (; at < text.size(); ++at) {
        const auto byte = static_cast<unsigned char>(text[at]);
        if (byte >= 0x80) {
            kinds.ascii = false;
            return;
        }
        kinds.capitals = kinds.capitals || (byte >= 'A' && byte <= 'Z');
    }
}

} // namespace

template<typename Record>
FindIndex<Record>::FindIndex(const std::vector<Record>& records)
    : m_records(&records)
{
    m_forms.resize(records.size());
    for (std::size_t row = 0; row < records.size(); ++row) {
        const Record& record = records[row];
        const std::string_view texts[] = {record.name, record.dnsName, record.address};
        Kinds kinds;
        for (const std::string_view text : texts)
            classify(text, kinds);
        if (kinds.ascii) {
            m_forms[row] = kinds.capitals ? Form::capitals : Form::folded;
            continue;
        }
        // One folded text of the three fields; the line breaks keep a match inside one field.
        m_forms[row] = Form::other;
        m_other.emplace(std::uint32_t(row),
                        findText(texts[0]) + '\n' + findText(texts[1]) + '\n' + findText(texts[2]));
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
void FindIndex<Record>::find(std::string_view needle, const std::vector<int>* within, std::vector<int>& rows) const
{
    rows.clear();
    if (needle.empty())
        return;
    if (within) {
        for (const int row : *within) {
            if (std::size_t(row) < m_forms.size() && matches(std::size_t(row), needle))
                rows.push_back(row);
        }
        return;
    }
    for (std::size_t row = 0; row < m_forms.size(); ++row) {
        if (matches(row, needle))
            rows.push_back(int(row));
    }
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
