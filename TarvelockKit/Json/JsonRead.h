#pragma once

#include "TarvelockKit/Core/DecodingError.h"

#include <simdjson.h>

#include <cstdint>
#include <cstring>
#include <string_view>

// The reading side of the records' JSON: the text is read once, from start to end, with
// simdjson's On Demand front end. Values are read where they lie; what a record does not read
// is still walked and checked, so a text that is not JSON never decodes.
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

// The text of a string value, unescaped. Without escapes it is read where it lies in the JSON
// text (already checked as UTF-8 without control characters); with them simdjson unescapes it
// into the parser's string buffer. Either lasts as long as the document. `value` must be a string.
inline std::string_view readString(ondemand::value& value)
{
    // The token runs from the opening quote to the next token, spaces included; the closing
    // quote is its last quote.
    const std::string_view token = value.raw_json_token();
    std::size_t end = token.size();
    while (end > 1 && token[end - 1] != '"')
        --end;
    if (end >= 2) {
        const std::string_view text = token.substr(1, end - 2);
        if (std::memchr(text.data(), '\\', text.size()) == nullptr)
            return text;
    }
    return take<std::string_view>(value.get_string());
}

// The key of an object member, unescaped in the same way.
inline std::string_view readKey(ondemand::field& field)
{
    const char* const begin = field.key().raw();
    const char* end = begin;
    while (*end != '"' && *end != '\\')
        ++end;
    if (*end == '"')
        return {begin, std::size_t(end - begin)};
    return take<std::string_view>(field.unescaped_key());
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

// Reads `value` into `scalar` by its JSON type. An object or an array is checked and only its
// type kept: a record that expects a scalar there raises a type mismatch when it asks.
void readScalar(ondemand::value& value, Scalar& scalar, int depth);

} // namespace tarvelock::json
