#include "TarvelockKit/Json/JsonDecode.h"
#include "bench/status/SampleNetwork.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <map>

using namespace tarvelock;

namespace {

const QByteArray& sampleJson(std::size_t deviceCount)
{
    static std::map<std::size_t, QByteArray> cache;
    auto& json = cache[deviceCount];
    if (json.isEmpty())
        json = SampleNetwork::status(deviceCount).toJson();
    return json;
}

// The plain DOM parse of the same bytes, with the same call the reader makes.
void plainParse(simdjson::dom::parser& parser, const QByteArray& json, benchmark::State& state)
{
    simdjson::dom::element root;
    if (parser.parse(json.constData(), std::size_t(json.size())).get(root) != simdjson::SUCCESS)
        state.SkipWithError("the sample does not parse");
    benchmark::DoNotOptimize(root);
}

// Times `work` alone and, interleaved with it on the same bytes, the plain parse, so that the
// ratio compares the two under the same cache and allocator state.
template<typename Work> void measureAgainstParse(benchmark::State& state, const QByteArray& json, Work work)
{
    using Clock = std::chrono::steady_clock;
    simdjson::dom::parser parser;
    std::chrono::duration<double> parsing{0};
    std::chrono::duration<double> working{0};
    for (auto _ : state) {
        const auto start = Clock::now();
        plainParse(parser, json, state);
        const auto parsed = Clock::now();
        {
            // What the work returns is released after the clock stops: the decode is measured,
            // not the teardown of the record it replaces.
            [[maybe_unused]] const auto result = work();
            const auto done = Clock::now();
            parsing += parsed - start;
            working += done - parsed;
            state.SetIterationTime(std::chrono::duration<double>(done - parsed).count());
        }
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * json.size());
    state.counters["parse_ms"] = 1e3 * parsing.count() / double(state.iterations());
    state.counters["x_parse"] = working.count() / parsing.count();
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

void BM_StatusDecode(benchmark::State& state)
{
    const auto& json = sampleJson(std::size_t(state.range(0)));
    measureAgainstParse(state, json, [&] { return decodeJson<EngineStatus>(json); });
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
        const bool equal = first == second;
        benchmark::DoNotOptimize(equal);
        return equal;
    });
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
BENCHMARK(BM_StatusEquality)->Arg(100'000)->UseManualTime()->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
