#pragma once

#include "TarvelockCore/DecodingError.h"

#include <simdjson.h>

#include <cstdint>
#include <cstring>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// The reading side of the records' JSON: the text is read once, from start to end, with
// simdjson's On Demand front end. Values are read where they lie; what a record does not read
// is still walked and checked, so a text that is not JSON never decodes.
//
// The readers that run for every member of a record are always inlined into the loop over
// the members: a call for each would cost about as much as the read itself.
namespace tarvelock::json {

namespace ondemand = simdjson::ondemand;

// A text that is not JSON. Raised as soon as it is seen: it wins over every record rule.
class InvalidJson : public DecodingError {
public:
    explicit InvalidJson(simdjson::error_code error);
};

// Nesting deeper than this is refused, as the whole-document parser refuses it.
constexpr int maxDepth = 1024;

[[noreturn]] void throwInvalid(simdjson::error_code error);

inline void check(simdjson::error_code error)
{
    if (error != simdjson::SUCCESS) [[unlikely]]
        throwInvalid(error);
}

template<typename T, typename Result> T take(Result&& result)
{
    T value;
    check(static_cast<Result&&>(result).get(value));
    return value;
}

// "a string", "an object", ...: how a decoding error names what it found.
const char* typeName(ondemand::json_type type);

// Whether `text` holds a backslash, sixteen or eight bytes at a time: most texts of a status
// are shorter than a call to memchr is worth. Every load lies within the text; the last one may
// overlap the one before it.
inline bool hasBackslash(std::string_view text)
{
    const char* const at = text.data();
    const std::size_t size = text.size();
#if defined(__SSE2__)
    if (size >= 16) {
        const __m128i backslashes = _mm_set1_epi8('\\');
        const auto holds = [&](const char* from) {
            const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from));
            return _mm_movemask_epi8(_mm_cmpeq_epi8(bytes, backslashes)) != 0;
        };
        for (std::size_t offset = 0; offset + 16 < size; offset += 16) {
            if (holds(at + offset))
                return true;
        }
        return holds(at + size - 16);
    }
#endif
    if (size >= 8) {
        constexpr std::uint64_t ones = 0x0101010101010101;
        constexpr std::uint64_t highs = 0x8080808080808080;
        constexpr std::uint64_t backslashes = 0x5c5c5c5c5c5c5c5c;
        const auto holds = [](const char* from) {
            std::uint64_t word;
            std::memcpy(&word, from, 8);
            word ^= backslashes;
            return ((word - ones) & ~word & highs) != 0;
        };
        for (std::size_t offset = 0; offset + 8 < size; offset += 8) {
            if (holds(at + offset))
                return true;
        }
        return holds(at + size - 8);
    }
    for (const char c : text) {
        if (c == '\\')
            return true;
    }
    return false;
}

// The text of a string value whose token is `token`, unescaped. Without escapes it is read
// where it lies in the JSON text (already checked as UTF-8 without control characters); with
// them simdjson unescapes it into the parser's string buffer. Either lasts as long as the
// document.
[[gnu::always_inline]] inline std::string_view readString(ondemand::value& value, std::string_view token)
{
    // The token runs from the opening quote to the next token, spaces included; the closing
    // quote is its last quote.
    std::size_t end = token.size();
    while (end > 1 && token[end - 1] != '"')
        --end;
    if (end >= 2) {
        const std::string_view text = token.substr(1, end - 2);
        if (!hasBackslash(text)) {
            // The string is left for the iterator to step over, which takes a string followed
            // by a colon for a key and skips its value too: such a text is not JSON.
            if (token.data()[token.size()] == ':')
                throwInvalid(simdjson::TAPE_ERROR);
            return text;
        }
    }
    return take<std::string_view>(value.get_string());
}

inline std::string_view readString(ondemand::value& value)
{
    return readString(value, value.raw_json_token());
}

// The index in `keys` of a member's key, or -1 for a key the record does not know. `expected`
// is the index tried first (the one after the last key found); `valueStart` is where the
// member's value begins.
template<typename Keys>
[[gnu::always_inline]] inline int findKey(ondemand::field& field, const char* valueStart, const Keys& keys,
                                          std::size_t expected)
{
    const char* const begin = field.key().raw();
    if (expected < keys.size() && keys.isAt(expected, begin))
        return int(expected);
    // Only spaces and the colon lie between the key's closing quote and the value.
    const char* end = valueStart - 1;
    while (*end != '"')
        --end;
    const std::string_view raw(begin, std::size_t(end - begin));
    // No known key has a backslash, so a raw match is a match; a key written with escapes is
    // looked up again as its unescaped text.
    const int index = keys.find(raw);
    if (index >= 0 || !hasBackslash(raw))
        return index;
    return keys.find(take<std::string_view>(field.unescaped_key()));
}

// The key of an object member, unescaped in the same way.
inline std::string_view readKey(ondemand::field& field, const char* valueStart)
{
    const char* const begin = field.key().raw();
    const char* end = valueStart - 1;
    while (*end != '"')
        --end;
    const std::string_view raw(begin, std::size_t(end - begin));
    return hasBackslash(raw) ? take<std::string_view>(field.unescaped_key()) : raw;
}

// Walks a value that no record reads and checks that it is JSON: every key and string, number
// and literal, down to any depth up to maxDepth (`depth` is the depth of `value` itself).
void checkValue(ondemand::value value, int depth);

// One scalar of an object as the record's fields hold it until they are asked for.
struct Scalar {
    ondemand::json_type type;
    bool boolean;
    // For a number: whether it is an integer that fits std::int64_t, held in `integer`.
    bool isInteger;
    std::uint32_t size;
    union {
        const char* text;
        std::int64_t integer;
        double real;
    };

    std::string_view string() const { return {text, size}; }
};

// Reads `value` (whose token is `token`) into `scalar` by its JSON type. An object or an array
// is checked and only its type kept: a record that expects a scalar there raises a type
// mismatch when it asks.
void readOtherScalar(ondemand::value& value, Scalar& scalar, int depth);

[[gnu::always_inline]] inline void readScalar(ondemand::value& value, std::string_view token, Scalar& scalar,
                                              int depth)
{
    switch (token.front()) {
    case '"': {
        const auto text = readString(value, token);
        scalar.type = ondemand::json_type::string;
        scalar.text = text.data();
        scalar.size = std::uint32_t(text.size());
        return;
    }
    case 't':
    case 'f':
        scalar.type = ondemand::json_type::boolean;
        scalar.boolean = take<bool>(value.get_bool());
        return;
    default:
        return readOtherScalar(value, scalar, depth);
    }
}

} // namespace tarvelock::json
