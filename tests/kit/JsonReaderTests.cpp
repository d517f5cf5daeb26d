#include "TarvelockKit/Json/JsonDecode.h"
#include "TarvelockKit/Json/JsonWriter.h"

#include <gtest/gtest.h>

using namespace tarvelock;

namespace {

// A small record exercising each reader rule.
struct Sample {
    std::string name;
    bool flag;
    std::optional<std::string> note;
    std::vector<std::string> tags;

    static Sample decode(const JsonObject& object)
    {
        enum class Key { name, flag, note, tags };
        static constexpr JsonKeys keys("name", "flag", "note", "tags");
        const auto fields = object.fields(keys);
        return {toString(fields.requiredString(Key::name)), fields.requiredBool(Key::flag),
                toString(fields.optionalString(Key::note)),
                decodeStrings(fields.requiredArray(Key::tags), fields.child(Key::tags))};
    }
};

} // namespace

TEST(JsonReader, RecordRules)
{
    using Kind = DecodingError::Kind;
    struct Case {
        const char* json;
        std::optional<Kind> failure;
        QStringList codingPath;
    };
    const Case cases[] = {
        {R"({"name":" A ","flag":true,"tags":[]})", {}, {}},
        {R"({"name":"a","flag":false,"note":null,"tags":["x"],"extra":{"deep":[1]}})", {}, {}},
        {R"({"flag":true,"tags":[]})", Kind::keyNotFound, {}},
        {R"({"name":null,"flag":true,"tags":[]})", Kind::valueNotFound, {"name"}},
        {R"({"name":"a","flag":1,"tags":[]})", Kind::typeMismatch, {"flag"}},
        {R"({"name":"a","flag":true,"note":5,"tags":[]})", Kind::typeMismatch, {"note"}},
        {R"({"name":"a","flag":true,"tags":["x",7]})", Kind::typeMismatch, {"tags", "Index 1"}},
        {R"([{"name":"a"}])", Kind::typeMismatch, {}},
        {R"({"name":"a","flag":true,"tags":[]} x)", Kind::dataCorrupted, {}},
        {"{\"name\":\"\xff\",\"flag\":true,\"tags\":[]}", Kind::dataCorrupted, {}},
        {"", Kind::dataCorrupted, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        try {
            const auto sample = decodeJson<Sample>(std::string_view(c.json));
            EXPECT_FALSE(c.failure.has_value());
        } catch (const DecodingError& error) {
            ASSERT_TRUE(c.failure.has_value()) << error.debugDescription().toStdString();
            EXPECT_EQ(error.kind(), *c.failure);
            EXPECT_EQ(error.codingPath(), c.codingPath);
        }
    }
}

TEST(JsonReader, TextIsKeptExactly)
{
    const auto sample =
        decodeJson<Sample>(std::string_view(R"({"name":"  Zoë\u00e9\n","flag":true,"tags":[]})"));
    EXPECT_EQ(sample.name, "  Zoë\xc3\xa9\n");
    EXPECT_FALSE(sample.note.has_value());
}

TEST(JsonWriter, WritesCompactEscapedJsonThatReadsBack)
{
    JsonWriter writer;
    writer.beginObject()
        .key("name")
        .value("quote \" slash \\ tab \t ctl \x01 é")
        .key("flag")
        .value(false)
        .optionalMember("note", std::optional<std::string>())
        .key("tags")
        .beginArray()
        .value("a")
        .value("b")
        .endArray()
        .endObject();
    EXPECT_EQ(writer.text(),
              R"({"name":"quote \" slash \\ tab \t ctl \u0001 é","flag":false,"tags":["a","b"]})");
    const auto sample = decodeJson<Sample>(std::string_view(writer.text()));
    EXPECT_EQ(sample.name, "quote \" slash \\ tab \t ctl \x01 é");
    EXPECT_EQ(sample.tags, (std::vector<std::string>{"a", "b"}));
}
