#include "TarvelockKit/Json/JsonDecode.h"
#include "bench/status/SampleNetwork.h"
#include "bench/support/PageFaults.h"

// The same benchmarks also build against older trees, to measure them in the same run.
#if __has_include("TarvelockCore/BackgroundRelease.h")
#include "TarvelockCore/BackgroundRelease.h"
#include "TarvelockKit/Status/StatusRelease.h"
#define TARVELOCK_BACKGROUND_RELEASE 1
#endif

#include <benchmark/benchmark.h>

#include <malloc.h>
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <map>
#include <string>

using namespace tarvelock;

namespace {

// The sample reply with room for the parser's padding behind it, as the reply of a status
// command arrives.
const QByteArray& sampleJson(std::size_t deviceCount)
{
    static std::map<std::size_t, QByteArray> cache;
    auto& json = cache[deviceCount];
    if (json.isEmpty()) {
        const QByteArray text = SampleNetwork::status(deviceCount).toJson();
        json.reserve(text.size() + qsizetype(simdjson::SIMDJSON_PADDING));
        json.append(text);
    }
    return json;
}

// The plain whole-document (DOM) parse of the same bytes, where they lie: the measure the
// decode is held against.
void plainParse(simdjson::dom::parser& parser, const QByteArray& json, benchmark::State& state)
{
    const bool copy = json.capacity() - json.size() < qsizetype(simdjson::SIMDJSON_PADDING);
    simdjson::dom::element root;
    if (parser.parse(json.constData(), std::size_t(json.size()), copy).get(root) != simdjson::SUCCESS)
        state.SkipWithError("the sample does not parse");
    benchmark::DoNotOptimize(root);
}

// The time on a core of all the process's threads so far: what a decode side by side costs in
// all, besides how long it takes.
std::chrono::duration<double> processCpu()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) / 1e6; };
    return std::chrono::duration<double>(seconds(usage.ru_utime) + seconds(usage.ru_stime));
}

// Times `work` alone and, interleaved with it on the same bytes, the plain parse, so that the
// ratio compares the two under the same cache and allocator state; on the clock and in the
// time of all threads.
template<typename Work> void measureAgainstParse(benchmark::State& state, const QByteArray& json, Work work)
{
    using Clock = std::chrono::steady_clock;
    simdjson::dom::parser parser;
    std::chrono::duration<double> parsing{0};
    std::chrono::duration<double> working{0};
    std::chrono::duration<double> parsingCpu{0};
    std::chrono::duration<double> workingCpu{0};
    long faults = 0;
    for (auto _ : state) {
        const auto startCpu = processCpu();
        const auto start = Clock::now();
        plainParse(parser, json, state);
        const auto parsed = Clock::now();
        const auto parsedCpu = processCpu();
        const long faultsBefore = bench::minorFaults();
        {
            // What the work returns is released after the clock stops: the decode is measured,
            // not the teardown of the record it replaces.
            [[maybe_unused]] const auto result = work();
            const auto done = Clock::now();
            workingCpu += processCpu() - parsedCpu;
            parsingCpu += parsedCpu - startCpu;
            faults += bench::minorFaults() - faultsBefore;
            parsing += parsed - start;
            working += done - parsed;
            state.SetIterationTime(std::chrono::duration<double>(done - parsed).count());
        }
#ifdef TARVELOCK_BACKGROUND_RELEASE
        // Polls are seconds apart: what the release thread frees is gone before the next one.
        BackgroundRelease::waitUntilIdle();
#endif
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * json.size());
    state.counters["parse_ms"] = 1e3 * parsing.count() / double(state.iterations());
    state.counters["x_parse"] = working.count() / parsing.count();
    state.counters["cpu_x_parse"] = workingCpu.count() / parsingCpu.count();
    // Page faults cost more than the reading itself on some machines: how many the work takes.
    state.counters["faults"] = double(faults) / double(state.iterations());
}

void BM_PlainParse(benchmark::State& state)
{
    const auto& json = sampleJson(std::size_t(state.range(0)));
    simdjson::dom::parser parser;
    for (auto _ : state)
        plainParse(parser, json, state);
    state.SetBytesProcessed(std::int64_t(state.iterations()) * json.size());
    state.counters["bytes"] = double(json.size());
}

// The decode of every poll but the first: the parser keeps its buffers between polls.
void BM_StatusDecode(benchmark::State& state)
{
    const auto& json = sampleJson(std::size_t(state.range(0)));
    measureAgainstParse(state, json, [&] { return decodeJson<EngineStatus>(json); });
}

#if __has_include("TarvelockKit/Json/JsonListCuts.h")
// The same, read in one piece as a short text is, whatever its size: what reading in parts
// side by side gains.
void BM_StatusDecodeInOnePiece(benchmark::State& state)
{
    const auto& json = sampleJson(std::size_t(state.range(0)));
    measureAgainstParse(state, json, [&] {
        JsonDocument document(json);
        return decodeJson<EngineStatus>(document);
    });
}
#define TARVELOCK_READ_IN_PARTS 1
#endif

#ifdef TARVELOCK_BACKGROUND_RELEASE
// A decoded status that is let go as the app lets go of the one a poll replaces, or of one that
// no poll replaces.
template<BackgroundRelease::Then then> struct PolledStatus {
    std::optional<EngineStatus> status;
    ~PolledStatus() { StatusRelease::release(std::move(status), then); }
};

// The decode of every poll but the first, as the app runs them: on the release thread the old
// status leaves its room to the next.
void BM_StatusDecodeAsPolled(benchmark::State& state)
{
    const auto& json = sampleJson(std::size_t(state.range(0)));
    measureAgainstParse(state, json, [&] {
        return PolledStatus<BackgroundRelease::Then::keepMemory>{decodeJson<EngineStatus>(json)};
    });
}

// The same when the memory of each status goes back to the system: the records of the next
// land on fresh pages.
void BM_StatusDecodeOnFreshPages(benchmark::State& state)
{
    const auto& json = sampleJson(std::size_t(state.range(0)));
    measureAgainstParse(state, json, [&] {
        return PolledStatus<BackgroundRelease::Then::giveBackMemory>{decodeJson<EngineStatus>(json)};
    });
}

// The decode of the first poll after the panel opens, whose parser was let go when it closed:
// the difference is what allocating the buffers afresh costs.
void BM_StatusDecodeFirstPoll(benchmark::State& state)
{
    const auto& json = sampleJson(std::size_t(state.range(0)));
    measureAgainstParse(state, json, [&] {
        JsonDocument::letGoOfLargeParser();
        return decodeJson<EngineStatus>(json);
    });
}
#endif

void BM_StatusEncode(benchmark::State& state)
{
    const auto& json = sampleJson(std::size_t(state.range(0)));
    const auto status = decodeJson<EngineStatus>(json);
    measureAgainstParse(state, json, [&] { return status.toJson(); });
}

void BM_StatusEquality(benchmark::State& state)
{
    const auto& json = sampleJson(std::size_t(state.range(0)));
    // Two separately decoded records, so that no text is shared between them.
    const auto first = decodeJson<EngineStatus>(json);
    const auto second = decodeJson<EngineStatus>(json);
    if (!(first == second))
        state.SkipWithError("the two records differ");
    measureAgainstParse(state, json, [&] {
        // Not const: the benchmark library's const overload lets the compiler drop the work.
        bool equal = first == second;
        benchmark::DoNotOptimize(equal);
        return equal;
    });
}

// Resident memory from /proc/self/status, in bytes.
std::size_t procStatus(const char* field)
{
    std::ifstream file("/proc/self/status");
    std::string line;
    const std::string prefix = std::string(field) + ":";
    while (std::getline(file, line)) {
        if (line.rfind(prefix, 0) == 0)
            return std::size_t(std::stoull(line.substr(prefix.size()))) * 1024;
    }
    return 0;
}

// Forgets the peak so far, so that the next peak belongs to what runs after.
void resetPeak()
{
    std::ofstream("/proc/self/clear_refs") << "5";
}

std::size_t heapInUse()
{
    const auto info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

// What one decode raises the peak resident memory by, what stays once the record is gone,
// and what the record itself holds, each against the bytes of the reply.
void BM_StatusDecodeMemory(benchmark::State& state)
{
    const auto& json = sampleJson(std::size_t(state.range(0)));
    const double bytes = double(json.size());
    double peak = 0;
    double kept = 0;
    double heap = 0;
    // What the first decode of the process leaves: the warm parsers and buffers of the threads
    // that read, besides what every later decode leaves.
    double keptByFirst = -1;
    for (auto _ : state) {
        malloc_trim(0);
        const auto before = procStatus("VmRSS");
        const auto heapBefore = heapInUse();
        resetPeak();
        auto status = decodeJson<EngineStatus>(json);
        peak = double(procStatus("VmHWM") - before);
#ifdef TARVELOCK_BACKGROUND_RELEASE
        // The parser goes as when the panel closes; then the record alone is left.
        JsonDocument::letGoOfLargeParser();
        BackgroundRelease::waitUntilIdle();
        heap = double(heapInUse() - heapBefore);
        // Let go of it the way the app does, and wait until that is done.
        StatusRelease::release(std::move(status));
        BackgroundRelease::waitUntilIdle();
#else
        heap = double(heapInUse() - heapBefore);
        {
            [[maybe_unused]] const auto gone = std::move(status);
        }
#endif
        kept = double(procStatus("VmRSS")) - double(before);
        if (keptByFirst < 0)
            keptByFirst = kept;
    }
    state.counters["kept_by_first_x_json"] = keptByFirst / bytes;
    state.counters["peak_x_json"] = peak / bytes;
    state.counters["kept_x_json"] = kept / bytes;
    state.counters["record_x_json"] = heap / bytes;
    state.counters["record_bytes_per_device"] = heap / double(state.range(0));
    state.counters["sizeof_device"] = double(sizeof(Device));
}

} // namespace

BENCHMARK(BM_PlainParse)->Arg(10)->Arg(1'000)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StatusDecode)
    ->Arg(10)
    ->Arg(1'000)
    ->Arg(10'000)
    ->Arg(100'000)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
#ifdef TARVELOCK_READ_IN_PARTS
BENCHMARK(BM_StatusDecodeInOnePiece)
    ->Arg(10'000)
    ->Arg(100'000)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
#endif
#ifdef TARVELOCK_BACKGROUND_RELEASE
BENCHMARK(BM_StatusDecodeAsPolled)
    ->Arg(100'000)
    ->Arg(1'000'000)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StatusDecodeOnFreshPages)->Arg(100'000)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StatusDecodeFirstPoll)
    ->Arg(10'000)
    ->Arg(100'000)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
#endif
BENCHMARK(BM_StatusEncode)->Arg(10'000)->Arg(100'000)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StatusEquality)->Arg(100'000)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StatusDecodeMemory)->Arg(100'000)->Arg(1'000'000)->Iterations(3)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
