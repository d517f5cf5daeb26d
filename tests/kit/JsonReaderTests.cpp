/*
 * Checks JSON reading and writing through two small records, one with text, flag, optional note
 * and tags, the other with a single integer. Tables of texts go through decodeJson, and each row
 * expects either a value or a DecodingError with a given kind and path. The writer's output is
 * compared byte for byte in places and elsewhere decoded again, so those tests rely on the reader
 * being right. The parser tests share state that outlives a single decode, the capacity kept for
 * the thread, and therefore depend on the order of their steps.
 */
#include "TarvelockCore/BackgroundRelease.h"
#include "TarvelockKit/Json/JsonDecode.h"
#include "TarvelockKit/Json/JsonWriter.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>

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
        // The enumerators stand in the same order as the names in `keys`, because the callback
        // turns a key's position back into a Key. A new field has to go into both at the same
        // place.
        enum class Key { name, flag, note, tags };
        static constexpr JsonKeys keys("name", "flag", "note", "tags");
        std::vector<std::string> tags;
        // The callback takes only the tags and returns false for the other keys, which are then
        // read from `fields`. It assigns rather than appends, so a later list would replace an
        // earlier one.
        const auto fields = object.fields(keys, [&tags](std::size_t key, JsonValue value) {
            if (Key(key) != Key::tags)
                return false;
            tags = value.strings();
            return true;
        });
        // Braced initialisers run from left to right, so name is checked before flag and flag
        // before note. The tags stay empty here and are moved in after their own check.
        Sample sample{toString(fields.requiredString(Key::name)),
                      fields.requiredBool(Key::flag),
                      toString(fields.optionalString(Key::note)),
                      {}};
        fields.checkNested(Key::tags, true);
        sample.tags = std::move(tags);
        return sample;
    }
};

// A record with an integer field, read as the sign-in reply's interval is.
struct Counted {
    std::int64_t count;

    static Counted decode(const JsonObject& object)
    {
        enum class Key { count };
        static constexpr JsonKeys keys("count");
        return {object.fields(keys).requiredInteger(Key::count)};
    }
};

} // namespace

TEST(JsonReader, RecordRules)
{
    using Kind = DecodingError::Kind;
    struct Case {
        const char* json;
        // An empty failure means the text must decode; the path is compared only when decoding
        // throws.
        std::optional<Kind> failure;
        QStringList codingPath;
    };
    // A missing key is reported with an empty path, the place of the object that lacks it, while a
    // null or wrongly typed value is reported under its own key. Inside a list the position is
    // added: ["x",7] fails at "tags", "Index 1". The row with \xff is an ordinary literal because
    // a raw one would keep the backslash as text.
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
            // This has to be an assertion, as the next line dereferences the optional. It leaves
            // the whole test, so later rows do not run after an unexpected error.
            ASSERT_TRUE(c.failure.has_value()) << error.debugDescription().toStdString();
            EXPECT_EQ(error.kind(), *c.failure);
            EXPECT_EQ(error.codingPath(), c.codingPath);
        }
    }
}

// Every key is matched by its exact bytes after unescaping, and a repeated key reads as its last
// occurrence, whichever of the occurrences is valid.
TEST(JsonReader, KeysMatchExactlyAndTheLastRepeatWins)
{
    struct Case {
        const char* json;
        // An empty name means that decoding must fail, as in the row where a valid "a" is followed
        // by null. An empty note is an expected result: "x" followed by null reads as no note.
        std::optional<std::string> name;
        std::optional<std::string> note;
    };
    const Case cases[] = {
        {R"({"name":"a","flag":true,"tags":[],"name":"b"})", "b", {}},
        {R"({"name":5,"flag":true,"tags":[],"name":"b"})", "b", {}},
        {R"({"name":"a","flag":true,"tags":[],"name":null})", {}, {}},
        {R"({"name":"a","flag":true,"tags":[],"note":"x","note":null})", "a", {}},
        {R"({"na\u006de":"escaped","flag":true,"tags":[]})", "escaped", {}},
        // Same length as a known key, a prefix of one, and a case variant: all unknown.
        {R"({"name":"a","nope":"x","flag":true,"tags":[],"not":"y","Note":"z"})", "a", {}},
        {R"({"name":"a","flag":true,"tags":[],"notes":"x","note":"n"})", "a", "n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        try {
            const auto sample = decodeJson<Sample>(std::string_view(c.json));
            ASSERT_TRUE(c.name.has_value()) << "decoded";
            EXPECT_EQ(sample.name, *c.name);
            EXPECT_EQ(sample.note, c.note);
        } catch (const DecodingError& error) {
            EXPECT_FALSE(c.name.has_value()) << error.debugDescription().toStdString();
        }
    }
}

TEST(JsonReader, IntegersAcceptWholeNumbersInAnyForm)
{
    using Kind = DecodingError::Kind;
    struct Case {
        const char* value;
        // Each row sets either `decoded` or `failure`, never both. A null `debugDescription`
        // leaves the message unchecked.
        std::optional<std::int64_t> decoded;
        std::optional<Kind> failure;
        const char* debugDescription;
    };
    // What counts is the value, not the spelling: 50e-1 is 5 and passes, 5.5 does not. The range
    // is tested at both ends, with the lowest 64-bit value accepted and 9223372036854775808, one
    // above the highest, refused. A number that does not fit is corrupt data, whereas a string or
    // boolean is a type mismatch.
    const Case cases[] = {
        {"5", 5, {}, nullptr},
        {"5.0", 5, {}, nullptr},
        {"50e-1", 5, {}, nullptr},
        {"-0.0", 0, {}, nullptr},
        {"-9223372036854775808", INT64_MIN, {}, nullptr},
        {"5.5", {}, Kind::dataCorrupted, "Parsed JSON number <5.5> does not fit in an integer."},
        {"9223372036854775808", {}, Kind::dataCorrupted, nullptr},
        {"1e300", {}, Kind::dataCorrupted, nullptr},
        {"\"5\"", {}, Kind::typeMismatch, "Expected to decode a number but found a string instead."},
        {"true", {}, Kind::typeMismatch, "Expected to decode a number but found a boolean instead."},
        {"[5]", {}, Kind::typeMismatch, "Expected to decode a number but found an array instead."},
        {"null", {}, Kind::valueNotFound, "Expected a number value but found null instead."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        // The value goes in as raw JSON, so a row's own quotes make it a string: {"count":"5"}.
        const std::string json = std::string(R"({"count":)") + c.value + "}";
        try {
            const auto counted = decodeJson<Counted>(std::string_view(json));
            ASSERT_TRUE(c.decoded.has_value()) << "decoded " << counted.count;
            EXPECT_EQ(counted.count, *c.decoded);
        } catch (const DecodingError& error) {
            ASSERT_TRUE(c.failure.has_value()) << error.debugDescription().toStdString();
            EXPECT_EQ(error.kind(), *c.failure);
            EXPECT_EQ(error.codingPath(), QStringList{QStringLiteral("count")});
            // Comparing a std::string with a null pointer is undefined, hence the guard.
            if (c.debugDescription) {
                EXPECT_EQ(error.debugDescription().toStdString(), c.debugDescription);
            }
        }
    }
}

// The parser keeps its buffers between texts; letting go drops a large parser, whether its
// last text parsed or not, and keeps a small one warm.
TEST(JsonDocument, LettingGoDropsOnlyALargeParser)
{
    const std::string small = R"({"name":"a","flag":true,"tags":["x"]})";
    // Only the effect on the thread's parser matters here, so the record is dropped.
    decodeJson<Sample>(std::string_view(small));
    const auto warm = JsonDocument::threadParserCapacity();
    // The capacity may exceed this text, since earlier decodes on the same thread can have grown
    // the parser.
    EXPECT_GE(warm, small.size());
    JsonDocument::letGoOfLargeParser();
    EXPECT_EQ(JsonDocument::threadParserCapacity(), warm);

    std::string large = R"({"name":"a","flag":true,"tags":[)";
    // The text must pass warmCapacity for its parser to count as large. Each piece ends with a
    // comma, so the closing "last" keeps the list valid.
    while (large.size() <= JsonDocument::warmCapacity)
        large += R"("a tag of some length","another one",)";
    large += R"("last"]})";
    {
        JsonDocument document(large);
        // A document read while another is alive gets its own parser and leaves both intact.
        const auto inner = decodeJson<Sample>(std::string_view(small));
        EXPECT_EQ(inner.tags, std::vector<std::string>{"x"});
        // Not while a document of the parser lives.
        JsonDocument::letGoOfLargeParser();
        EXPECT_EQ(decodeJson<Sample>(document).tags.back(), "last");
    }
    // Still large after the scope: the call made while the document lived dropped nothing. The
    // next call, with no document left, brings the capacity to 0.
    EXPECT_GT(JsonDocument::threadParserCapacity(), JsonDocument::warmCapacity);
    JsonDocument::letGoOfLargeParser();
    EXPECT_EQ(JsonDocument::threadParserCapacity(), 0u);

    // The final brace becomes a bracket, so the text keeps its large size but no longer parses.
    large.back() = ']';
    EXPECT_THROW(decodeJson<Sample>(std::string_view(large)), DecodingError);
    JsonDocument::letGoOfLargeParser();
    EXPECT_EQ(JsonDocument::threadParserCapacity(), 0u);
    BackgroundRelease::waitUntilIdle();

    // A thread whose parser was dropped can still decode.
    EXPECT_EQ(decodeJson<Sample>(std::string_view(small)).name, "a");
}

// Bytes with room behind them are parsed where they lie; the room never changes what is read.
TEST(JsonDocument, ParsesInPlaceBehindPaddedBytes)
{
    const QByteArray text = R"({"name":"in place","flag":true,"tags":["a"]})";
    // The text has 44 bytes, so the capacity is at least 108. The fill starts at index 45, leaving
    // the terminating zero at 44 alone, and covers the rest with closing braces that would break
    // the parse if they were read.
    QByteArray padded;
    padded.reserve(text.size() + 64);
    padded.append(text);
    // Whatever lies behind the bytes is not part of the text.
    std::memset(padded.data() + padded.size() + 1, '}', std::size_t(padded.capacity() - padded.size() - 1));
    EXPECT_EQ(decodeJson<Sample>(padded).name, "in place");
    // Without its last byte, the closing brace, the text is incomplete and must be refused.
    EXPECT_THROW(decodeJson<Sample>(padded.left(text.size() - 1)), DecodingError);
}

TEST(JsonReader, TextIsKeptExactly)
{
    const auto sample =
        decodeJson<Sample>(std::string_view(R"({"name":"  Zoë\u00e9\n","flag":true,"tags":[]})"));
    EXPECT_EQ(sample.name, "  Zoë\xc3\xa9\n");
    EXPECT_FALSE(sample.note.has_value());
}

// Keys in any order, and texts with an escape at any place, read exactly: the reader looks for
// a key where it expects the next one first and scans texts a word at a time.
TEST(JsonReader, KeysInAnyOrderAndEscapesAnywhere)
{
    const auto sample =
        decodeJson<Sample>(std::string_view(R"({"tags":["t"],"note":"n","flag":true,"name":"z"})"));
    EXPECT_EQ(sample.name, "z");
    EXPECT_EQ(sample.note, "n");
    // Sizes 1 to 40 with the quote at each position give 820 texts, so the escape falls at many
    // offsets within a word.
    for (std::size_t size = 1; size <= 40; ++size) {
        for (std::size_t at = 0; at < size; ++at) {
            std::string expected(size, 'x');
            expected[at] = '"';
            std::string escaped = expected;
            escaped.replace(at, 1, "\\\"");
            // The name carries the escape and the tag is the plain part before it, which also
            // tests where a text ends. For size 3 and position 1 the name is x\"x and the tag is
            // x.
            const std::string json =
                R"({"name":")" + escaped + R"(","flag":true,"tags":[")" + expected.substr(0, at) + "\"]}";
            SCOPED_TRACE(json);
            const auto read = decodeJson<Sample>(std::string_view(json));
            ASSERT_EQ(read.name, expected);
            ASSERT_EQ(read.tags.at(0), expected.substr(0, at));
        }
    }
}

// Every byte that JSON requires escaped is escaped wherever it stands in a text, and nothing
// else is: the writer scans sixteen bytes at a time.
TEST(JsonWriter, EscapesAtEveryPlace)
{
    for (const char special : {'"', '\\', '\n', '\x1f', '\x01'}) {
        for (std::size_t size = 1; size <= 40; ++size) {
            for (std::size_t at = 0; at < size; ++at) {
                std::string text(size, 'y');
                // The byte after the special one becomes a space, the lowest that is written as it
                // is. When the special byte is last, the index wraps round and that byte is
                // assigned to itself, so nothing changes.
                text[at] = special;
                // Bytes at and above 0x20, UTF-8 included, are written as they are.
                text[(at + 1) % size] = at + 1 < size ? ' ' : text[(at + 1) % size];
                JsonWriter writer;
                writer.beginObject()
                    .key("name")
                    .value(text)
                    .key("flag")
                    .value(true)
                    .key("tags")
                    .beginArray()
                    .value("\xc3\xa9\x7f")
                    .endArray()
                    .endObject();
                SCOPED_TRACE(writer.text());
                const auto sample = decodeJson<Sample>(writer.text());
                ASSERT_EQ(sample.name, text);
                ASSERT_EQ(sample.tags.at(0), "\xc3\xa9\x7f");
                // The three bytes must appear unescaped right before the closing quote, bracket
                // and brace, which puts them six bytes from the end.
                ASSERT_EQ(writer.text().find("\xc3\xa9\x7f"), writer.text().size() - 6);
            }
        }
    }
}

// Each byte below 0x20 has exactly one written form, alone and next to another special one.
TEST(JsonWriter, WritesEveryControlByteEscaped)
{
    const std::map<char, std::string> shortForms{
        {'\b', "\\b"}, {'\t', "\\t"}, {'\n', "\\n"}, {'\f', "\\f"}, {'\r', "\\r"}};
    const auto written = [&](char c) {
        const auto found = shortForms.find(c);
        if (found != shortForms.end())
            return found->second;
        char buffer[8];
        std::snprintf(buffer, sizeof buffer, "\\u%04x", unsigned(static_cast<unsigned char>(c)));
        return std::string(buffer);
    };
    for (int byte = 0; byte < 0x20; ++byte) {
        const char c = char(byte);
        // The second byte is in turn a plain letter, the same control byte again, one with a short
        // form and a quote.
        for (const char next : {'a', c, '\r', '"'}) {
            // Built from a list of characters, so that the zero byte is kept as content and does
            // not end the text.
            const std::string text = {'x', c, next};
            SCOPED_TRACE(testing::Message() << "byte " << byte << " then " << int(next));
            JsonWriter writer;
            writer.beginObject()
                .key("name")
                .value(text)
                .key("flag")
                .value(true)
                .key("tags")
                .beginArray()
                .endArray()
                .endObject();
            const std::string nextWritten = next == 'a' ? "a" : next == '"' ? "\\\"" : written(next);
            EXPECT_EQ(writer.text(),
                      "{\"name\":\"x" + written(c) + nextWritten + "\",\"flag\":true,\"tags\":[]}");
            EXPECT_EQ(decodeJson<Sample>(writer.text()).name, text);
        }
    }
}

TEST(JsonWriter, WritesCompactEscapedJsonThatReadsBack)
{
    // The empty optional must leave out its key altogether, and the key with a quote and a newline
    // must be escaped like a value.
    JsonWriter writer;
    writer.beginObject()
        .key("name")
        .value("quote \" slash \\ tab \t ctl \x01 é")
        .key("flag")
        .value(false)
        .optionalMember("note", std::optional<std::string>())
        .escapedKey("we\"ird\n")
        .value(std::int64_t(1))
        .key("tags")
        .beginArray()
        .value("a")
        .value("b")
        .endArray()
        .endObject();
    EXPECT_EQ(
        writer.text(),
        R"({"name":"quote \" slash \\ tab \t ctl \u0001 é","flag":false,"we\"ird\n":1,"tags":["a","b"]})");
    // The odd key is unknown to Sample and is skipped on reading, so the record still decodes.
    const auto sample = decodeJson<Sample>(std::string_view(writer.text()));
    EXPECT_EQ(sample.name, "quote \" slash \\ tab \t ctl \x01 é");
    EXPECT_EQ(sample.tags, (std::vector<std::string>{"a", "b"}));
}
