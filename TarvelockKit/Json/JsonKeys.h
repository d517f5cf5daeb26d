#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace tarvelock {

// The fixed table of a record's JSON keys, in the order of the record's key enumeration.
// Finding a key looks at its length first and compares bytes only with the keys of that
// length, so a key the record does not know usually costs no comparison at all.
template<std::size_t N> class JsonKeys {
public:
    static constexpr std::size_t longestKey = 31;
    static_assert(N > 0 && N <= 32, "a record reads at most 32 keys");

    template<typename... Names>
    consteval explicit JsonKeys(Names... names)
        : m_names{std::string_view(names)...}
    {
        m_first.fill(-1);
        m_next.fill(-1);
        // Later keys of the same length are chained behind the first one.
        for (std::size_t i = N; i-- > 0;) {
            const auto length = m_names[i].size();
            if (length > longestKey)
                throw "a key is longer than the table allows";
            for (std::size_t j = 0; j < i; ++j) {
                if (m_names[j] == m_names[i])
                    throw "a key is listed twice";
            }
            m_next[i] = m_first[length];
            m_first[length] = std::int8_t(i);
        }
    }

    // The index of `key`, or -1 when the record does not read it.
    int find(std::string_view key) const
    {
        if (key.size() > longestKey)
            return -1;
        for (int i = m_first[key.size()]; i >= 0; i = m_next[std::size_t(i)]) {
            if (equalBytes(m_names[std::size_t(i)].data(), key.data(), key.size()))
                return i;
        }
        return -1;
    }

    std::string_view name(std::size_t index) const { return m_names[index]; }
    static constexpr std::size_t size() { return N; }

    // Whether the raw key at `raw` (just past its opening quote, inside a JSON text with the
    // reader's padding behind it) is the key at `index`: a key read where it lies, as members
    // mostly come in the record's own order. May read up to 31 bytes past the key.
    bool isAt(std::size_t index, const char* raw) const
    {
        const auto name = m_names[index];
        return equalBytes(name.data(), raw, name.size()) && raw[name.size()] == '"';
    }

private:
    // Keys are short: a few words, inline, are cheaper than a call to memcmp. Every load lies
    // within both texts; the last word of a key may overlap the one before it.
    static bool equalBytes(const char* a, const char* b, std::size_t size)
    {
        if (size >= 8) {
            for (std::size_t at = 0; at + 8 < size; at += 8) {
                if (load<std::uint64_t>(a + at) != load<std::uint64_t>(b + at))
                    return false;
            }
            return load<std::uint64_t>(a + size - 8) == load<std::uint64_t>(b + size - 8);
        }
        if (size >= 4)
            return load<std::uint32_t>(a) == load<std::uint32_t>(b) &&
                   load<std::uint32_t>(a + size - 4) == load<std::uint32_t>(b + size - 4);
        for (; size > 0; ++a, ++b, --size) {
            if (*a != *b)
                return false;
        }
        return true;
    }

    template<typename Word> static Word load(const char* bytes)
    {
        Word word;
        std::memcpy(&word, bytes, sizeof word);
        return word;
    }

    std::array<std::string_view, N> m_names;
    std::array<std::int8_t, longestKey + 1> m_first{};
    std::array<std::int8_t, N> m_next{};
};

template<typename... Names> JsonKeys(Names...) -> JsonKeys<sizeof...(Names)>;

} // namespace tarvelock
