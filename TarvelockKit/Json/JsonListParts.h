#pragma once

#include "TarvelockCore/ResidentMemory.h"
#include "TarvelockCore/TextArena.h"
#include "TarvelockKit/Json/JsonDocument.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <memory>
#include <string_view>
#include <vector>

namespace tarvelock {

// The records of the parts of one list cut out of a text (see JsonListCuts), each read on its
// own, side by side, and then put back in front of the records that the rest of the text
// holds for the list.
template<typename Record> class JsonListParts {
public:
    // `bytesPerRecord`: about the least JSON a record takes, to make room for a part's records.
    JsonListParts(std::size_t count, std::size_t bytesPerRecord)
        : m_parts(count)
        , m_bytesPerRecord(bytesPerRecord)
    {
    }

    // Reads part `index` from its bytes; any thread may read any part. A part that does not
    // read leaves the list unjoined.
    void read(std::size_t index, std::string_view bytes) noexcept
    {
        // Read apart and moved in after: parts side by side in the list would share cache
        // lines, and every record added would take the line from the other threads.
        Part part;
        try {
            const std::size_t size = bytes.size() + 4;
            const auto text = std::make_unique_for_overwrite<char[]>(size + simdjson::SIMDJSON_PADDING);
            std::memcpy(text.get(), "[[", 2);
            std::memcpy(text.get() + 2, bytes.data(), bytes.size());
            std::memcpy(text.get() + 2 + bytes.size(), "]]", 2);
            std::memset(text.get() + size, 0, simdjson::SIMDJSON_PADDING);
            JsonDocument document(std::string_view(text.get(), size), simdjson::SIMDJSON_PADDING);
            part.records = document.readListPart<Record>(part.texts, bytes.size() / m_bytesPerRecord + 1);
            part.read = true;
        } catch (...) {
            part.read = false;
        }
        m_parts[index] = std::move(part);
    }

    // Puts the parts' records in front of `records` and their texts in `texts`, when every part
    // was read and `records` are what `lists` says the rest read from the list that opens at
    // `opening`. Returns whether it did. A list without parts is left as it is.
    bool join(const char* opening, const JsonListMarks& lists, std::vector<Record>& records, TextArena& texts)
    {
        if (m_parts.empty())
            return true;
        if (!lists.readAs(opening, records))
            return false;
        std::size_t count = records.size();
        for (const auto& part : m_parts) {
            if (!part.read)
                return false;
            count += part.records.size();
        }
        // One thread moves them all: moving them side by side into records made empty first
        // is no faster, as writing the empty records costs as much as the moves save.
        std::vector<Record> joined;
        joined.reserve(count);
        ResidentMemory::preferLargePages(joined.data(), joined.capacity() * sizeof(Record));
        for (auto& part : m_parts) {
            std::move(part.records.begin(), part.records.end(), std::back_inserter(joined));
            texts.adopt(std::move(part.texts));
        }
        std::move(records.begin(), records.end(), std::back_inserter(joined));
        records = std::move(joined);
        return true;
    }

private:
    struct Part {
        std::vector<Record> records;
        TextArena texts;
        bool read = false;
    };

    std::vector<Part> m_parts;
    std::size_t m_bytesPerRecord;
};

} // namespace tarvelock
