/*
 * Checks the JSON values that no record reads, and reads the scalars that the inlined readScalar
 * passes on. checkValue picks the check by type and recurses through objects and arrays, so when
 * it returns, the keys, strings, numbers and literals inside have been parsed and their results
 * dropped. An error from simdjson goes through throwInvalid and leaves as an InvalidJson
 * exception.
 */
#include "TarvelockKit/Json/JsonRead.h"

#include <limits>

namespace tarvelock::json {

InvalidJson::InvalidJson(simdjson::error_code error)
    : DecodingError(Kind::dataCorrupted, {},
                    QStringLiteral("The given data was not valid JSON. (%1)")
                        .arg(QLatin1String(simdjson::error_message(error))))
{
}

void throwInvalid(simdjson::error_code error)
{
    throw InvalidJson(error);
}

const char* typeName(ondemand::json_type type)
{
    using ondemand::json_type;
    switch (type) {
    case json_type::array:
        return "an array";
    case json_type::object:
        return "an object";
    case json_type::number:
        return "a number";
    case json_type::string:
        return "a string";
    case json_type::boolean:
        return "a boolean";
    case json_type::null:
        return "null";
    }
    return "an unknown value";
}

namespace {

// The type is judged by the first character alone, so a token such as `nulx` gets this far and is
// refused here.
void checkNull(ondemand::value& value)
{
    if (!take<bool>(value.is_null()))
        throwInvalid(simdjson::N_ATOM_ERROR);
}

void checkObject(ondemand::value& value, int depth)
{
    // The limit itself is allowed: depth 1024 passes, and 1025 is refused before the recursion
    // uses more stack.
    if (depth > maxDepth)
        throwInvalid(simdjson::DEPTH_ERROR);
    for (auto member : take<ondemand::object>(value.get_object())) {
        auto field = take<ondemand::field>(std::move(member));
        ondemand::value& memberValue = field.value();
        // The key is read only for its check: one written with escapes is unescaped, which fails
        // on a bad escape.
        readKey(field, memberValue.raw_json_token().data());
        checkValue(memberValue, depth + 1);
    }
}

void checkArray(ondemand::value& value, int depth)
{
    if (depth > maxDepth)
        throwInvalid(simdjson::DEPTH_ERROR);
    for (auto element : take<ondemand::array>(value.get_array()))
        checkValue(take<ondemand::value>(std::move(element)), depth + 1);
}

} // namespace

void checkValue(ondemand::value value, int depth)
{
    switch (take<ondemand::json_type>(value.type())) {
    case ondemand::json_type::object:
        return checkObject(value, depth);
    case ondemand::json_type::array:
        return checkArray(value, depth);
    case ondemand::json_type::string:
        readString(value);
        return;
    case ondemand::json_type::number:
        take<ondemand::number>(value.get_number());
        return;
    case ondemand::json_type::boolean:
        take<bool>(value.get_bool());
        return;
    case ondemand::json_type::null:
        return checkNull(value);
    }
}

void readOtherScalar(ondemand::value& value, Scalar& scalar, int depth)
{
    scalar.type = take<ondemand::json_type>(value.type());
    switch (scalar.type) {
    case ondemand::json_type::string: {
        const auto text = readString(value);
        scalar.text = text.data();
        scalar.size = std::uint32_t(text.size());
        return;
    }
    case ondemand::json_type::boolean:
        scalar.boolean = take<bool>(value.get_bool());
        return;
    case ondemand::json_type::number: {
        const auto number = take<ondemand::number>(value.get_number());
        // An integer beyond std::int64_t is held as a double: 9223372036854775807 stays in
        // `integer`, while 9223372036854775808 goes to `real`. So does 1.0, because of its
        // fraction.
        scalar.isInteger = number.is_int64();
        if (scalar.isInteger)
            scalar.integer = number.get_int64();
        else
            scalar.real = number.as_double();
        return;
    }
    case ondemand::json_type::null:
        return checkNull(value);
    case ondemand::json_type::object:
    case ondemand::json_type::array:
        // Walked although no scalar comes of it, so that bad JSON inside is raised before the
        // record can report a type mismatch.
        return checkValue(value, depth);
    }
}

} // namespace tarvelock::json
