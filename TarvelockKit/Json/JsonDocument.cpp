/*
 * Reads one JSON text with simdjson's on-demand parser, borrowing the thread's warm parser when it
 * is free. The constructor picks the parser, makes sure of the padding and indexes the text; read
 * then goes through rootObject and finish, and falls back on checkWhole when something was left
 * unchecked or failed to decode. A document must be destroyed on the thread that made it, since
 * release clears a thread-local flag.
 */
#include "TarvelockKit/Json/JsonDocument.h"

#include "TarvelockCore/BackgroundRelease.h"

#include <cstring>

namespace tarvelock {

namespace {

// A parser serves one document at a time: iterating a second text would overwrite the index the
// first still reads from.
struct ThreadParser {
    simdjson::ondemand::parser parser;
    bool inUse = false;
};

ThreadParser& threadParser()
{
    thread_local ThreadParser shared;
    return shared;
}

} // namespace

JsonDocument::JsonDocument(std::string_view bytes, std::size_t readablePadding)
{
    auto& shared = threadParser();
    if (shared.inUse) {
        // A document read while another one is alive on this thread gets a parser of its own.
        m_ownParser = std::make_unique<simdjson::ondemand::parser>();
        m_parser = m_ownParser.get();
    } else {
        shared.inUse = true;
        m_parser = &shared.parser;
    }
    if (readablePadding >= simdjson::SIMDJSON_PADDING) {
        m_text = simdjson::padded_string_view(bytes.data(), bytes.size(), bytes.size() + readablePadding);
    } else {
        m_copy = std::make_unique_for_overwrite<char[]>(bytes.size() + simdjson::SIMDJSON_PADDING);
        std::memcpy(m_copy.get(), bytes.data(), bytes.size());
        std::memset(m_copy.get() + bytes.size(), 0, simdjson::SIMDJSON_PADDING);
        m_text = simdjson::padded_string_view(m_copy.get(), bytes.size(),
                                              bytes.size() + simdjson::SIMDJSON_PADDING);
    }
    // The destructor does not run when the constructor throws. Without this release inUse would
    // stay set, and later documents on the thread would each allocate a parser.
    try {
        iterate();
    } catch (...) {
        release();
        throw;
    }
}

JsonDocument::JsonDocument(const Bytes& bytes)
    : JsonDocument(bytes.view(), bytes.readablePadding())
{
}

// The temporary Bytes shares the array's buffer, so the text stays valid after it is gone, as long
// as the caller's array lives unchanged.
JsonDocument::JsonDocument(const QByteArray& bytes)
    : JsonDocument(Bytes(bytes))
{
}

JsonDocument::~JsonDocument()
{
    release();
}

void JsonDocument::iterate()
{
    json::check(m_parser->iterate(m_text).get(m_document));
}

void JsonDocument::release()
{
    // With a parser of its own, the flag belongs to another document and must stay set.
    if (m_ownParser || !m_parser)
        return;
    threadParser().inUse = false;
    m_parser = nullptr;
}

JsonObject JsonDocument::rootObject(const JsonPath& root, bool& leftUnchecked, JsonListMarks* lists)
{
    const auto type = json::take<json::ondemand::json_type>(m_document.type());
    if (type != json::ondemand::json_type::object)
        JsonFieldErrors::mismatch(root, "an object", type);
    return JsonObject(json::take<json::ondemand::object>(m_document.get_object()),
                      {&root, 1, nullptr, &leftUnchecked, lists});
}

void JsonDocument::finish()
{
    // Past the last token there is no location left.
    if (m_document.current_location().error() != simdjson::OUT_OF_BOUNDS)
        json::throwInvalid(simdjson::TRAILING_CONTENT);
}

void JsonDocument::checkWhole()
{
    // On-demand reading only moves forward, so the check has to start afresh.
    iterate();
    using json::ondemand::json_type;
    const auto type = json::take<json_type>(m_document.type());
    if (type == json_type::object || type == json_type::array) {
        // The root as a value: nested values are walked the same way.
        json::checkValue(json::take<json::ondemand::value>(m_document.get_value()), 1);
        finish();
        return;
    }
    // A scalar root is the text's only token: its token runs to the end of the text.
    const auto token = json::take<std::string_view>(m_document.raw_json_token());
    // For `1 2` the token is `1 ` with its space, ending one byte before the text does, so the
    // text is refused.
    if (token.data() + token.size() != m_text.data() + m_text.size())
        json::throwInvalid(simdjson::TRAILING_CONTENT);
    const auto literal = token.substr(0, token.find_last_not_of(" \t\n\r") + 1);
    // Strings and numbers are parsed only for the error they may raise; the values are dropped.
    switch (type) {
    case json_type::string:
        json::take<std::string_view>(m_document.get_string());
        break;
    case json_type::number:
        json::take<json::ondemand::number>(m_document.get_number());
        break;
    case json_type::boolean:
        if (literal != "true" && literal != "false")
            json::throwInvalid(simdjson::T_ATOM_ERROR);
        break;
    case json_type::null:
        if (literal != "null")
            json::throwInvalid(simdjson::N_ATOM_ERROR);
        break;
    default:
        break;
    }
}

void JsonDocument::check(std::string_view bytes, std::size_t readablePadding)
{
    JsonDocument document(bytes, readablePadding);
    document.checkWhole();
}

void JsonDocument::letGoOfLargeParser()
{
    auto& shared = threadParser();
    // A live document still points into the parser, so it stays; so does one of exactly 4 MiB.
    if (shared.inUse || shared.parser.capacity() <= warmCapacity)
        return;
    // Unmapping the buffers and handing the memory back take milliseconds.
    BackgroundRelease::release(std::make_unique<simdjson::ondemand::parser>(std::move(shared.parser)));
    // Replaces the moved-from parser with an empty one, which allocates again for the next text.
    shared.parser = simdjson::ondemand::parser();
}

std::size_t JsonDocument::threadParserCapacity()
{
    return threadParser().parser.capacity();
}

} // namespace tarvelock
