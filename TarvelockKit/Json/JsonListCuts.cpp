/*
 * Divides a large text into equal stretches and scans them in parallel for list openings and for
 * places to cut. One thread then assigns the cuts to the lists in text order, records the parts as
 * views into the text, and copies what remains into a buffer of its own. The scan looks only at
 * bytes, so its results are guesses that the later reading has to confirm. Each stretch may look
 * past its edges but reports only a bracket or comma lying inside it, so no position is found
 * twice.
 */
#include "TarvelockKit/Json/JsonListCuts.h"

#include "TarvelockCore/ParallelLoop.h"

#include <algorithm>
#include <cstring>

namespace tarvelock {

namespace {

constexpr std::size_t none = std::size_t(-1);

bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// Whether the '[' at `at` follows `"key":`, spaces allowed around the colon.
bool opensList(std::string_view text, std::size_t at, std::string_view key)
{
    // Walks backwards from the bracket. In `{"a": [` the bracket is at 6, the colon at 4 and the
    // closing quote at 3, so the key starts at 2 and its opening quote is at 1.
    std::size_t i = at;
    while (i > 0 && isSpace(text[i - 1]))
        --i;
    if (i == 0 || text[i - 1] != ':')
        return false;
    --i;
    while (i > 0 && isSpace(text[i - 1]))
        --i;
    // Room for the key and both quotes keeps keyStart at 1 or more, so the read before it stays
    // within the text.
    if (i < key.size() + 2 || text[i - 1] != '"')
        return false;
    const std::size_t keyStart = i - 1 - key.size();
    return text[keyStart - 1] == '"' && text.substr(keyStart, key.size()) == key;
}

// What one stretch of the text holds: the first opening of each list, and the first cut.
struct Stretch {
    std::vector<std::size_t> openings;
    std::size_t cut = none;
};

// Goes from bracket to bracket and looks back for the key, so a key that ends in the stretch
// before is still found. `found.openings` needs one slot for each key, set to `none`.
void findOpenings(std::string_view text, std::size_t from, std::size_t to,
                  std::span<const std::string_view> keys, Stretch& found)
{
    std::size_t left = keys.size();
    const char* const end = text.data() + to;
    for (auto at = static_cast<const char*>(std::memchr(text.data() + from, '[', to - from)); at && left > 0;
         at = static_cast<const char*>(std::memchr(at + 1, '[', std::size_t(end - at - 1)))) {
        const auto offset = std::size_t(at - text.data());
        for (std::size_t key = 0; key < keys.size(); ++key) {
            if (found.openings[key] == none && opensList(text, offset, keys[key])) {
                found.openings[key] = offset;
                --left;
            }
        }
    }
}

// The first comma in [from, to) between `}` and `{`, spaces allowed around it.
std::size_t findCut(std::string_view text, std::size_t from, std::size_t to)
{
    const char* const data = text.data();
    // Starts one byte early, since the brace may be the last byte of the stretch before and the
    // comma the first of this one.
    std::size_t i = from > 0 ? from - 1 : 0;
    while (i < to) {
        const auto brace = static_cast<const char*>(std::memchr(data + i, '}', to - i));
        if (!brace)
            return none;
        std::size_t comma = std::size_t(brace - data) + 1;
        while (comma < text.size() && isSpace(data[comma]))
            ++comma;
        // Only spaces lie between the brace and this point, so no earlier comma was missed; one
        // from `to` on is left to the next stretch.
        if (comma >= to)
            return none;
        std::size_t next = comma + 1;
        while (next < text.size() && isSpace(data[next]))
            ++next;
        if (data[comma] == ',' && comma >= from && next < text.size() && data[next] == '{')
            return comma;
        i = std::size_t(brace - data) + 1;
    }
    return none;
}

struct List {
    std::size_t key;
    std::size_t opening;
    std::vector<std::size_t> cuts;
};

} // namespace

JsonListCuts::JsonListCuts(std::string_view text, std::span<const std::string_view> keys)
    : m_partCounts(keys.size(), 0)
    , m_openings(keys.size(), nullptr)
{
    // On one thread, the parts would only add the cutting and the joining to the reading.
    if (text.size() < shortestCutText || ParallelLoop::threadCount() < 2)
        return;
    // A few parts for each thread, so that parts of uneven cost even out.
    const std::size_t partBytes = std::max(smallestPart, text.size() / (4 * ParallelLoop::threadCount()));
    // Rounded up so the last, shorter stretch is counted: 1 MiB on two threads gives parts of 256
    // KiB and four stretches.
    const std::size_t stretchCount = (text.size() + partBytes - 1) / partBytes;
    std::vector<Stretch> stretches(stretchCount, Stretch{std::vector<std::size_t>(keys.size(), none), none});
    // Each run writes only its own element of `stretches`, so no lock is needed.
    ParallelLoop::run(stretchCount, [&](std::size_t index) {
        const std::size_t from = index * partBytes;
        const std::size_t to = std::min(text.size(), from + partBytes);
        findOpenings(text, from, to, keys, stretches[index]);
        if (index > 0)
            stretches[index].cut = findCut(text, from, to);
    });

    std::vector<List> lists;
    for (std::size_t key = 0; key < keys.size(); ++key) {
        // Stretches are in text order, so the first one with an opening holds the earliest in the
        // text.
        for (const auto& stretch : stretches) {
            if (stretch.openings[key] != none) {
                lists.push_back({key, stretch.openings[key], {}});
                break;
            }
        }
    }
    // The bounds below and the copying of the rest both need the lists in text order, not in key
    // order.
    std::sort(lists.begin(), lists.end(), [](const List& a, const List& b) { return a.opening < b.opening; });
    // A list's cuts lie between its opening and the next list's.
    for (std::size_t i = 0; i < lists.size(); ++i) {
        const std::size_t bound = i + 1 < lists.size() ? lists[i + 1].opening : text.size();
        for (const auto& stretch : stretches) {
            if (stretch.cut != none && stretch.cut > lists[i].opening && stretch.cut < bound)
                lists[i].cuts.push_back(stretch.cut);
        }
    }

    // The rest is the text with each list's parts, from just after its opening to its last cut,
    // taken out.
    std::size_t restSize = text.size();
    for (const auto& list : lists) {
        // With an opening at 100 and a last cut at 900, bytes 101 to 900 go, which is 800 bytes
        // including the last comma.
        if (!list.cuts.empty())
            restSize -= list.cuts.back() - list.opening;
    }
    // Without any cut there are no parts, and the rest stays empty too.
    if (restSize == text.size())
        return;
    m_rest = std::make_unique_for_overwrite<char[]>(restSize + restPadding);
    char* to = m_rest.get();
    std::size_t from = 0;
    for (const auto& list : lists) {
        if (list.cuts.empty())
            continue;
        std::size_t start = list.opening + 1;
        for (std::size_t i = 0; i < list.cuts.size(); ++i) {
            // The parts are views, so `text` must outlive them. The comma at each cut belongs to
            // neither neighbour.
            m_parts.push_back({list.key, i, text.substr(start, list.cuts[i] - start)});
            start = list.cuts[i] + 1;
        }
        m_partCounts[list.key] = list.cuts.size();
        // Copies up to and including the list's '[', which is therefore the last byte written and
        // the one m_openings points to.
        const std::size_t kept = list.opening + 1 - from;
        std::memcpy(to, text.data() + from, kept);
        to += kept;
        m_openings[list.key] = to - 1;
        from = list.cuts.back() + 1;
    }
    std::memcpy(to, text.data() + from, text.size() - from);
    m_restSize = restSize;
    std::memset(m_rest.get() + restSize, 0, restPadding);
}

} // namespace tarvelock
