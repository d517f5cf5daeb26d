#pragma once

#include <QByteArray>

#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

namespace tarvelock {

// Writes compact JSON. Keys and strings are UTF-8 and escaped as JSON requires; the caller
// gives a well-formed sequence of calls (a key before each value inside an object).
class JsonWriter {
public:
    JsonWriter& beginObject() { return open('{'); }
    JsonWriter& endObject() { return close('}'); }
    JsonWriter& beginArray() { return open('['); }
    JsonWriter& endArray() { return close(']'); }

    JsonWriter& key(std::string_view name);
    JsonWriter& value(std::string_view text);
    JsonWriter& value(const char* text) { return value(std::string_view(text)); }
    JsonWriter& value(bool flag);
    JsonWriter& value(double number);
    JsonWriter& value(std::int64_t number);
    JsonWriter& null();

    // A member whose value is left out entirely when absent.
    template<typename T> JsonWriter& optionalMember(std::string_view name, const std::optional<T>& maybe)
    {
        if (maybe)
            key(name).value(*maybe);
        return *this;
    }

    // Room for `bytes` of output, for a writer that knows roughly how much it will write.
    void reserve(std::size_t bytes);

    std::string_view text() const { return {m_out.constData(), std::size_t(m_used)}; }
    // A copy of the text.
    QByteArray bytes() const { return QByteArray(m_out.constData(), m_used); }
    // The text itself; the writer is left empty.
    QByteArray takeBytes();

private:
    JsonWriter& open(char bracket);
    JsonWriter& close(char bracket);
    // `text` as a JSON string, after a comma where one is due.
    void string(std::string_view text);
    void escapedRest(std::string_view text);
    void raw(std::string_view text)
    {
        std::memcpy(room(text.size()), text.data(), text.size());
        m_used += qsizetype(text.size());
    }
    // At least `bytes` writable bytes at the end of the text.
    char* room(std::size_t bytes)
    {
        if (m_used + qsizetype(bytes) > m_out.size())
            grow(bytes);
        return m_out.data() + m_used;
    }
    void grow(std::size_t bytes);

    // Holds m_used bytes of text, then room that is not written yet.
    QByteArray m_out;
    qsizetype m_used = 0;
    bool m_needsComma = false;
};

} // namespace tarvelock
