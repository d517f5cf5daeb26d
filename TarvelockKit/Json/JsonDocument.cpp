#include "TarvelockKit/Json/JsonDocument.h"

#include "TarvelockKit/Core/BackgroundRelease.h"
#include "TarvelockKit/Core/DecodingError.h"
#include "TarvelockKit/Json/JsonFields.h"

namespace tarvelock {

namespace {

struct ThreadParser {
    simdjson::dom::parser parser;
    bool inUse = false;
};

ThreadParser& threadParser()
{
    thread_local ThreadParser shared;
    return shared;
}

std::size_t spareCapacity(const QByteArray& bytes)
{
    // Borrowed raw data reports no capacity at all, so it is never read past its end.
    return bytes.capacity() > bytes.size() ? std::size_t(bytes.capacity() - bytes.size()) : 0;
}

} // namespace

JsonDocument::JsonDocument(std::string_view bytes, std::size_t readablePadding)
{
    auto& shared = threadParser();
    if (shared.inUse) {
        // A document read while another one is alive on this thread gets a parser of its own.
        m_ownParser = std::make_unique<simdjson::dom::parser>();
        m_parser = m_ownParser.get();
    } else {
        shared.inUse = true;
        m_parser = &shared.parser;
    }
    const bool copy = readablePadding < simdjson::SIMDJSON_PADDING;
    if (auto error = m_parser->parse(bytes.data(), bytes.size(), copy).get(m_root);
        error != simdjson::SUCCESS) {
        release();
        throw DecodingError(DecodingError::Kind::dataCorrupted, {},
                            QStringLiteral("The given data was not valid JSON. (%1)")
                                .arg(QLatin1String(simdjson::error_message(error))));
    }
}

JsonDocument::JsonDocument(const QByteArray& bytes)
    : JsonDocument(std::string_view(bytes.constData(), std::size_t(bytes.size())), spareCapacity(bytes))
{
}

JsonDocument::~JsonDocument()
{
    release();
}

void JsonDocument::release()
{
    if (m_ownParser || !m_parser)
        return;
    threadParser().inUse = false;
    m_parser = nullptr;
}

simdjson::dom::object JsonDocument::rootObject(const JsonPath& path) const
{
    simdjson::dom::object object;
    if (m_root.get(object) != simdjson::SUCCESS)
        JsonFieldErrors::mismatch(path, "an object", m_root);
    return object;
}

void JsonDocument::letGoOfLargeParser()
{
    auto& shared = threadParser();
    if (shared.inUse || shared.parser.capacity() <= warmCapacity)
        return;
    // Unmapping the buffers and handing the memory back take milliseconds.
    BackgroundRelease::release(std::make_unique<simdjson::dom::parser>(std::move(shared.parser)));
    shared.parser = simdjson::dom::parser();
}

std::size_t JsonDocument::threadParserCapacity()
{
    return threadParser().parser.capacity();
}

} // namespace tarvelock
