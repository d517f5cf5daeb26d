#pragma once

#include "TarvelockKit/Json/JsonPath.h"

#include <simdjson.h>

#include <QByteArray>

#include <cstddef>
#include <memory>
#include <string_view>

namespace tarvelock {

// One JSON text parsed and validated as a whole (UTF-8, exactly one value, nothing after it),
// on this thread's parser. The parser keeps its buffers for the next text: allocating them
// afresh for a large status costs more than parsing it. A caller that reads large texts in
// turns (the status poll) lets them go with letGoOfLargeParser when its turns end. Elements of
// the document are valid while it lives. Throws DecodingError when the text is not JSON.
class JsonDocument {
public:
    // A parser sized for texts up to this is small and stays warm for good.
    static constexpr std::size_t warmCapacity = std::size_t(4) << 20;

    // `readablePadding` is the number of bytes after the text that may be read (not written);
    // with at least simdjson::SIMDJSON_PADDING of them the text is parsed where it is, without
    // a copy.
    explicit JsonDocument(std::string_view bytes, std::size_t readablePadding = 0);
    // The spare capacity of the array counts as padding.
    explicit JsonDocument(const QByteArray& bytes);
    ~JsonDocument();

    JsonDocument(const JsonDocument&) = delete;
    JsonDocument& operator=(const JsonDocument&) = delete;

    simdjson::dom::element root() const { return m_root; }
    // The root, which must be an object.
    simdjson::dom::object rootObject(const JsonPath& path) const;

    // Hands this thread's parser to the release thread when it has grown beyond warmCapacity;
    // the next text gets a fresh one. No document of this thread may be alive.
    static void letGoOfLargeParser();

    // The capacity that this thread's parser holds between documents (for tests and benchmarks).
    static std::size_t threadParserCapacity();

private:
    void release();

    std::unique_ptr<simdjson::dom::parser> m_ownParser;
    simdjson::dom::parser* m_parser = nullptr;
    simdjson::dom::element m_root;
};

} // namespace tarvelock
