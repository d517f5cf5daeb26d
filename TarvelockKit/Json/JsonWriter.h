#pragma once

#include <QByteArray>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace tarvelock {

// Writes compact JSON. Keys and strings are UTF-8 and escaped as JSON requires; the caller
// gives a well-formed sequence of calls (a key before each value inside an object).
class JsonWriter {
public:
    // Whether JSON requires `c` escaped inside a string.
    static constexpr bool needsEscape(char c)
    {
        return static_cast<unsigned char>(c) < 0x20 || c == '"' || c == '\\';
    }

    JsonWriter& beginObject() { return open('{'); }
    JsonWriter& endObject() { return close('}'); }
    JsonWriter& beginArray() { return open('['); }
    JsonWriter& endArray() { return close(']'); }

    // A key that the program spells out: checked while the program is built, and written as
    // it is, without looking it over for escapes.
    class Key {
    public:
        template<std::size_t N>
        consteval Key(const char (&name)[N])
            : m_name(name, N - 1)
        {
            for (const char c : m_name) {
                if (needsEscape(c))
                    throw "a key spelled out in the program needs no escape";
            }
        }
        std::string_view name() const { return m_name; }

    private:
        std::string_view m_name;
    };

    JsonWriter& key(Key name)
    {
        const std::string_view text = name.name();
        char* at = room(text.size() + 4);
        if (m_needsComma)
            *at++ = ',';
        *at++ = '"';
        std::memcpy(at, text.data(), text.size());
        at += text.size();
        *at++ = '"';
        *at++ = ':';
        m_used = at - m_out.data();
        m_needsComma = false;
        return *this;
    }
    // A key known only while the program runs, escaped as JSON requires.
    JsonWriter& escapedKey(std::string_view name);

    JsonWriter& value(std::string_view text);
    JsonWriter& value(const char* text) { return value(std::string_view(text)); }
    JsonWriter& value(bool flag);
    JsonWriter& value(double number);
    JsonWriter& value(std::int64_t number);
    JsonWriter& null();

    // A member whose value is left out entirely when absent.
    template<typename T> JsonWriter& optionalMember(Key name, const std::optional<T>& maybe)
    {
        if (maybe)
            key(name).value(*maybe);
        return *this;
    }

    // The values that `write(i, part)` writes into empty writers of their own, for every i
    // below `count`, side by side, as the next values of the array being written, in order.
    // What a `write` throws is thrown here, once all have run.
    JsonWriter& valuesInParts(std::size_t count, const std::function<void(std::size_t, JsonWriter&)>& write);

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

// Writes `records` (each with `encode(JsonWriter&)` and `encodedSize()`) as the next values of
// the array being written. A long list is written in parts side by side.
template<typename Records> void writeRecords(JsonWriter& writer, const Records& records)
{
    constexpr std::size_t partRecords = 4096;
    if (records.size() < 2 * partRecords) {
        for (const auto& record : records)
            record.encode(writer);
        return;
    }
    writer.valuesInParts((records.size() + partRecords - 1) / partRecords, [&](std::size_t part,
                                                                               JsonWriter& out) {
        const auto begin = records.begin() + std::ptrdiff_t(part * partRecords);
        const auto end = records.begin() + std::ptrdiff_t(std::min(records.size(), (part + 1) * partRecords));
        std::size_t size = 0;
        for (auto record = begin; record != end; ++record)
            size += record->encodedSize();
        out.reserve(size);
        for (auto record = begin; record != end; ++record)
            record->encode(out);
    });
}

} // namespace tarvelock
