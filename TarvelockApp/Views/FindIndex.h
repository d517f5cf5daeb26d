#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace tarvelock {

// What the panel's find looks through in one list: for each row its name, DNS name and
// address. The index keeps one 64-bit summary of the pairs of characters in each row, so that
// most rows that cannot hold the typed text are passed over without reading their texts; rows
// with text beyond ASCII also keep their folded text, which is costly to make at every key.
class FindIndex {
public:
    using Fields = std::array<std::string_view, 3>;
    using FieldsOf = std::function<Fields(std::size_t row)>;

    FindIndex() = default;
    FindIndex(std::size_t rows, FieldsOf fields);

    std::size_t size() const { return m_masks.size(); }

    // The rows, in order, whose fields hold `needle` (already folded with findText). With
    // `within`, only those rows are looked at: the matches of a text that `needle` extends.
    std::vector<int> find(std::string_view needle, const std::vector<int>* within = nullptr) const;

    // The heap the index holds.
    std::size_t memoryUsed() const;

private:
    bool matches(std::size_t row, std::string_view needle, std::uint64_t mask) const;

    FieldsOf m_fields;
    std::vector<std::uint64_t> m_masks;
    std::unordered_map<std::uint32_t, std::string> m_folded;
};

} // namespace tarvelock
