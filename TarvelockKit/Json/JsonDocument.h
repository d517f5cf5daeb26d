#pragma once

#include "TarvelockCore/Bytes.h"
#include "TarvelockKit/Json/JsonFields.h"

#include <simdjson.h>

#include <QByteArray>

#include <cstddef>
#include <memory>
#include <string_view>
#include <type_traits>

namespace tarvelock {

// One JSON text, read once from start to end on this thread's parser. Only the text's
// structure is indexed up front; the record that reads it reads each value where it lies, and
// every value it does not read is walked and checked, so a text is taken only when it is JSON
// as a whole (UTF-8, exactly one value, nothing after it).
//
// The parser keeps its buffers for the next text: allocating them afresh for a large status
// costs more than reading it. A caller that reads large texts in turns (the status poll) lets
// them go with letGoOfLargeParser when its turns end.
class JsonDocument {
public:
    // A parser sized for texts up to this is small and stays warm for good.
    static constexpr std::size_t warmCapacity = std::size_t(4) << 20;

    // `readablePadding` is the number of bytes after the text that may be read (not written);
    // with at least simdjson::SIMDJSON_PADDING of them the text is read where it is, without
    // a copy. Throws DecodingError when the text is not JSON.
    explicit JsonDocument(std::string_view bytes, std::size_t readablePadding = 0);
    // The bytes' readable padding counts (for an array, its spare capacity). The bytes must
    // outlive the document.
    explicit JsonDocument(const Bytes& bytes);
    explicit JsonDocument(const QByteArray& bytes);
    ~JsonDocument();

    JsonDocument(const JsonDocument&) = delete;
    JsonDocument& operator=(const JsonDocument&) = delete;

    // Reads the root object with `read(const JsonObject&)` and checks that nothing follows it;
    // a document is read once. On a decoding error the whole text is checked first: a text that
    // is not JSON reports that, whatever the record found before.
    // `lists`, when given, notes what was read from the lists it marks.
    template<typename Read>
    std::invoke_result_t<Read, const JsonObject&> read(Read&& read, JsonListMarks* lists = nullptr)
    {
        try {
            const JsonPath root;
            bool leftUnchecked = false;
            auto result = read(rootObject(root, leftUnchecked, lists));
            finish();
            if (leftUnchecked)
                checkWhole();
            return result;
        } catch (const json::InvalidJson&) {
            throw;
        } catch (const DecodingError&) {
            checkWhole();
            throw;
        }
    }

    // Reads the part of a list cut out of a larger text, written as a list inside a list, so
    // that its records lie as deep as they did in the text: `[[{...},{...}]]`. The records'
    // texts are kept in `texts`; `expected` is room to make for them. Throws DecodingError
    // when the part is not such a list, or a record in it does not decode; unlike `read`, it
    // does not say which fault a text with several has.
    template<typename Record> std::vector<Record> readListPart(TextArena& texts, std::size_t expected)
    {
        const JsonPath root;
        bool leftUnchecked = false;
        std::vector<Record> records;
        bool read = false;
        for (auto element : json::take<json::ondemand::array>(m_document.get_array())) {
            if (read)
                json::throwInvalid(simdjson::TAPE_ERROR);
            records = JsonValue(json::take<json::ondemand::value>(std::move(element)),
                                {&root, 2, &texts, &leftUnchecked})
                          .records<Record>(expected);
            read = true;
        }
        finish();
        if (!read || leftUnchecked)
            json::throwInvalid(simdjson::TAPE_ERROR);
        return records;
    }

    // Throws the DecodingError of a text that is not JSON; returns for one that is.
    static void check(std::string_view bytes, std::size_t readablePadding = 0);

    // Hands this thread's parser to the release thread when it has grown beyond warmCapacity;
    // the next text gets a fresh one. No document of this thread may be alive.
    static void letGoOfLargeParser();

    // The capacity that this thread's parser holds between documents (for tests and benchmarks).
    static std::size_t threadParserCapacity();

private:
    JsonObject rootObject(const JsonPath& root, bool& leftUnchecked, JsonListMarks* lists);
    void finish();
    // Walks the text again from its start and throws if it is not JSON.
    void checkWhole();
    void iterate();
    void release();

    std::unique_ptr<simdjson::ondemand::parser> m_ownParser;
    simdjson::ondemand::parser* m_parser = nullptr;
    std::unique_ptr<char[]> m_copy;
    simdjson::padded_string_view m_text;
    simdjson::ondemand::document m_document;
};

} // namespace tarvelock
