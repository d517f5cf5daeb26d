#include "TarvelockKit/Json/JsonWriter.h"

#include "TarvelockCore/ParallelLoop.h"
#include "TarvelockCore/ResidentMemory.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <exception>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace tarvelock {

namespace {

// How many bytes at the start of `text` need no escape, one by one.
std::size_t plainPrefix(std::string_view text)
{
    std::size_t at = 0;
    while (at < text.size() && !JsonWriter::needsEscape(text[at]))
        ++at;
    return at;
}

// The same for `size` bytes at `bytes` that are followed by at least scanSlack bytes that may
// be read (and are not part of the text): sixteen at a time where the processor can.
constexpr std::size_t scanSlack = 16;

std::size_t plainPrefixWithSlack(const char* bytes, std::size_t size)
{
#if defined(__SSE2__)
    const __m128i quote = _mm_set1_epi8('"');
    const __m128i backslash = _mm_set1_epi8('\\');
    const __m128i lastControl = _mm_set1_epi8(0x1f);
    for (std::size_t at = 0; at < size; at += 16) {
        const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + at));
        // A byte is a control character when the unsigned maximum with 0x1f is 0x1f.
        const __m128i control = _mm_cmpeq_epi8(_mm_max_epu8(chunk, lastControl), lastControl);
        const __m128i special = _mm_or_si128(
            control, _mm_or_si128(_mm_cmpeq_epi8(chunk, quote), _mm_cmpeq_epi8(chunk, backslash)));
        unsigned mask = unsigned(_mm_movemask_epi8(special));
        // Bytes past the text are not looked at.
        if (size - at < 16)
            mask &= (1u << (size - at)) - 1;
        if (mask != 0)
            return at + std::size_t(__builtin_ctz(mask));
    }
    return size;
#else
    return plainPrefix({bytes, size});
#endif
}

// The escape of a character that needs one; at most six bytes.
std::string_view escape(char c, char (&buffer)[8])
{
    switch (c) {
    case '"':
        return "\\\"";
    case '\\':
        return "\\\\";
    case '\n':
        return "\\n";
    case '\r':
        return "\\r";
    case '\t':
        return "\\t";
    case '\b':
        return "\\b";
    case '\f':
        return "\\f";
    default:
        std::snprintf(buffer, sizeof buffer, "\\u%04x", static_cast<unsigned char>(c));
        return {buffer, 6};
    }
}

} // namespace

void JsonWriter::reserve(std::size_t bytes)
{
    if (qsizetype(bytes) <= m_out.size())
        return;
    m_out.resize(qsizetype(bytes));
    ResidentMemory::preferLargePages(m_out.data() + m_used, std::size_t(m_out.size() - m_used));
}

JsonWriter& JsonWriter::valuesInParts(std::size_t count,
                                      const std::function<void(std::size_t, JsonWriter&)>& write)
{
    std::vector<JsonWriter> parts(count);
    std::vector<std::exception_ptr> failures(count);
    ParallelLoop::run(count, [&](std::size_t i) {
        try {
            // Written apart and moved in after: writers side by side in the list would share
            // cache lines, and every write would take the line from the other threads.
            JsonWriter part;
            write(i, part);
            parts[i] = std::move(part);
        } catch (...) {
            failures[i] = std::current_exception();
        }
    });
    for (const auto& failure : failures) {
        if (failure)
            std::rethrow_exception(failure);
    }
    std::size_t size = 0;
    for (const auto& part : parts)
        size += std::size_t(part.m_used) + 1;
    char* at = room(size);
    std::vector<char*> places(count);
    for (std::size_t i = 0; i < count; ++i) {
        if (parts[i].m_used == 0)
            continue;
        if (m_needsComma)
            *at++ = ',';
        places[i] = at;
        at += parts[i].m_used;
        m_needsComma = true;
    }
    ParallelLoop::run(count, [&](std::size_t i) {
        if (places[i])
            std::memcpy(places[i], parts[i].m_out.constData(), std::size_t(parts[i].m_used));
    });
    m_used = at - m_out.data();
    return *this;
}

void JsonWriter::grow(std::size_t bytes)
{
    // Doubling keeps the copies of a growing text to about its own size in all.
    m_out.resize(std::max({qsizetype(64), m_used + qsizetype(bytes), 2 * m_out.size()}));
}

QByteArray JsonWriter::takeBytes()
{
    QByteArray bytes = std::move(m_out);
    bytes.truncate(m_used);
    // Room left from growing is kept unless it is most of the array: a reader parses in place
    // behind it, and giving it back would copy the text.
    if (bytes.capacity() - bytes.size() > bytes.size() / 2 + 64)
        bytes.squeeze();
    m_out = QByteArray();
    m_used = 0;
    m_needsComma = false;
    return bytes;
}

JsonWriter& JsonWriter::open(char bracket)
{
    char* at = room(2);
    if (m_needsComma)
        *at++ = ',';
    *at++ = bracket;
    m_used = at - m_out.data();
    m_needsComma = false;
    return *this;
}

JsonWriter& JsonWriter::close(char bracket)
{
    *room(1) = bracket;
    ++m_used;
    m_needsComma = true;
    return *this;
}

void JsonWriter::string(std::string_view text)
{
    // The text is copied as it is, then looked over where it was copied to; the rare text with
    // a byte to escape is written again from there.
    char* at = room(text.size() + 3 + scanSlack);
    if (m_needsComma)
        *at++ = ',';
    *at++ = '"';
    std::memcpy(at, text.data(), text.size());
    // The scan reads up to scanSlack bytes past the text; written first, they are never
    // indeterminate, and a fresh page is faulted in once, for writing, instead of twice.
    std::memset(at + text.size(), 0, scanSlack);
    const std::size_t plain = plainPrefixWithSlack(at, text.size());
    at += plain;
    m_used = at - m_out.data();
    if (plain < text.size())
        escapedRest(text.substr(plain));
    *room(1) = '"';
    ++m_used;
}

void JsonWriter::escapedRest(std::string_view text)
{
    char buffer[8];
    while (!text.empty()) {
        raw(escape(text.front(), buffer));
        text.remove_prefix(1);
        const std::size_t plain = plainPrefix(text);
        raw(text.substr(0, plain));
        text.remove_prefix(plain);
    }
}

JsonWriter& JsonWriter::escapedKey(std::string_view name)
{
    string(name);
    *room(1) = ':';
    ++m_used;
    m_needsComma = false;
    return *this;
}

JsonWriter& JsonWriter::value(std::string_view text)
{
    string(text);
    m_needsComma = true;
    return *this;
}

JsonWriter& JsonWriter::value(bool flag)
{
    if (m_needsComma)
        raw(",");
    raw(flag ? "true" : "false");
    m_needsComma = true;
    return *this;
}

JsonWriter& JsonWriter::value(double number)
{
    // JSON has no infinities or NaN.
    if (!std::isfinite(number))
        return null();
    char buffer[32];
    const int length = std::snprintf(buffer, sizeof buffer, "%.17g", number);
    if (m_needsComma)
        raw(",");
    raw({buffer, std::size_t(length)});
    m_needsComma = true;
    return *this;
}

JsonWriter& JsonWriter::value(std::int64_t number)
{
    char buffer[24];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, number);
    if (m_needsComma)
        raw(",");
    raw({buffer, std::size_t(written.ptr - buffer)});
    m_needsComma = true;
    return *this;
}

JsonWriter& JsonWriter::null()
{
    if (m_needsComma)
        raw(",");
    raw("null");
    m_needsComma = true;
    return *this;
}

} // namespace tarvelock
