#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace tarvelock {

// What the panel's find looks through in one list of records (Devices or Services): for each
// row its name, DNS name and address, read from the records in place. The records must stay
// as they are for as long as the index is used.
//
// For each row the index keeps which characters its texts hold, a bit for each letter, digit
// and common mark (other bytes share bits), so that a row without some character of the text
// is passed over without reading its texts, and a one-letter text is found from the bits
// alone. It also keeps one byte a row that tells how its texts must be searched: texts in
// ASCII without capitals are their own folded form and are searched as they are, those with
// capitals ignoring the case of their letters. Rows with text beyond ASCII keep their folded
// text, which would be costly to make again at every key.
template<typename Record> class FindIndex {
public:
    explicit FindIndex(const std::vector<Record>& records);

    std::size_t size() const { return m_forms.size(); }

    // The rows, in order, whose fields hold `needle` (already folded with findText, and
    // without line breaks, which no typed text has), into `rows`. With `within`, only those
    // rows are looked at: the matches of a text that `needle` extends. Every row holds the
    // empty text.
    void find(std::string_view needle, const std::vector<int>* within, std::vector<int>& rows) const;
    std::vector<int> find(std::string_view needle) const;

private:
    enum class Form : std::uint8_t { folded, capitals, other };

    bool matches(std::size_t row, std::string_view needle) const;

    const std::vector<Record>* m_records;
    std::vector<std::uint64_t> m_characters;
    std::vector<Form> m_forms;
    std::unordered_map<std::uint32_t, std::string> m_other;
};

} // namespace tarvelock
