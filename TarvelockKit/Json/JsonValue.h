#pragma once

#include "TarvelockCore/Text.h"
#include "TarvelockCore/TextArena.h"
#include "TarvelockKit/Json/JsonKeys.h"
#include "TarvelockKit/Json/JsonPath.h"
#include "TarvelockKit/Json/JsonRead.h"

#include <optional>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

namespace tarvelock {

template<std::size_t N> class JsonFields;

// The lists that the reader of a cut text looks out for (see JsonListCuts): where each one
// opens, and what was read from it, so that the parts cut out of it can be put back in front.
struct JsonListMarks {
    struct Mark {
        const char* opening;
        // The records read from the list, and of which type.
        const void* records = nullptr;
        const std::type_info* type = nullptr;
    };
    std::vector<Mark> marks;

    void note(const char* opening, const void* records, const std::type_info& type)
    {
        for (auto& mark : marks) {
            if (mark.opening == opening) {
                mark.records = records;
                mark.type = &type;
            }
        }
    }
    // Whether the list that opens at `opening` was read as `records`.
    template<typename Record> bool readAs(const char* opening, const std::vector<Record>& records) const
    {
        for (const auto& mark : marks) {
            if (mark.opening == opening)
                return mark.records && mark.records == records.data() && *mark.type == typeid(Record);
        }
        return false;
    }
};

// Where a reader stands: its place in the document, its depth, where the texts of the records
// it makes are kept (none: each text owns its bytes), the document's note that some part of
// the text was stepped over without being checked (after a fault that a record holds back), so
// that the whole text is checked before a record is taken from it, and the lists to mark (none
// but in a cut text).
struct JsonPlace {
    const JsonPath* path;
    int depth;
    TextArena* texts;
    bool* leftUnchecked;
    JsonListMarks* lists = nullptr;

    JsonPlace child(const JsonPath& at) const { return {&at, depth + 1, texts, leftUnchecked, lists}; }
    Text text(std::string_view bytes) const
    {
        return texts ? Text::borrowing(texts->keep(bytes)) : Text(bytes);
    }
};

// One JSON object of the document being read, which a record reads once with `fields`,
// naming the keys it knows. Valid only while its document lives.
class JsonObject {
public:
    JsonObject(json::ondemand::object object, JsonPlace place)
        : m_object(object)
        , m_place(place)
    {
    }

    // The same object, whose records keep their texts in `texts`.
    JsonObject keepingTextsIn(TextArena& texts) const
    {
        return {m_object, {m_place.path, m_place.depth, &texts, m_place.leftUnchecked, m_place.lists}};
    }

    // Reads the object's members in one pass. Scalars of known keys are held for the record to
    // ask for; `nested(index, value)` is offered each known key's value first and returns
    // whether it read it (a nested record or list).
    template<std::size_t N> JsonFields<N> fields(const JsonKeys<N>& keys) const;
    template<std::size_t N, typename Nested>
    JsonFields<N> fields(const JsonKeys<N>& keys, Nested&& nested) const;

private:
    // Reading moves the shared position of the document, never the object's own start.
    mutable json::ondemand::object m_object;
    JsonPlace m_place;
};

// A value of a known key that a record reads itself: a nested record, a list of records or a
// list of strings, under the same rules as the fields (a required value that is null or of
// another type fails; an optional one that is null is absent).
class JsonValue {
public:
    JsonValue(json::ondemand::value value, JsonPlace place)
        : m_value(value)
        , m_place(place)
    {
    }

    template<typename Record> std::optional<Record> optionalRecord();
    // `expected` is room to make for the list up front (a list of about as many as last time).
    template<typename Record> std::vector<Record> records(std::size_t expected = 0);
    std::vector<std::string> strings();
    std::optional<std::vector<std::string>> optionalStrings();

private:
    json::ondemand::json_type type();
    // Fails unless the value is of `type`; for an optional value, says whether it is null.
    bool expect(json::ondemand::json_type type, const char* expected, bool optional);
    [[noreturn]] void elementMismatch(const JsonPath& at, json::ondemand::value& element,
                                      const char* expected);

    json::ondemand::value m_value;
    JsonPlace m_place;
};

inline std::string toString(std::string_view text)
{
    return std::string(text);
}

inline std::optional<std::string> toString(std::optional<std::string_view> text)
{
    return text ? std::optional<std::string>(std::in_place, *text) : std::nullopt;
}

} // namespace tarvelock
