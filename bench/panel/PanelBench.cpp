#include "bench/status/SampleNetwork.h"
#include "tests/panel-views/PanelHarness.h"

#include "TarvelockApp/Views/MenuPanel.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <chrono>
#include <map>
#include <memory>

using namespace tarvelock;
using Clock = std::chrono::steady_clock;

namespace {

std::size_t heapInUse()
{
    return mallinfo2().uordblks;
}

void settle()
{
    for (int turn = 0; turn < 5; ++turn) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

// The sample status of `count` Devices and a second one that differs from it in the rows in
// sight at the top of the list.
struct Statuses {
    QByteArray first;
    QByteArray second;
    // One Device more, which lays the list out anew.
    QByteArray longer;
};

const Statuses& statuses(std::size_t count)
{
    static std::map<std::size_t, Statuses> cache;
    auto& pair = cache[count];
    if (pair.first.isEmpty()) {
        auto status = SampleNetwork::status(count);
        status.thisDevice = status.devices.empty() ? std::nullopt : std::optional(status.devices.front());
        pair.first = status.toJson();
        for (std::size_t row = 0; row < std::min<std::size_t>(count, 3); ++row) {
            status.devices[row].online = !status.devices[row].online;
            status.devices[row].name = status.devices[row].name.str() + "-renamed";
        }
        pair.second = status.toJson();
        status.devices.push_back(status.devices.front());
        status.devices.back().name = "one-more";
        pair.longer = status.toJson();
    }
    return pair;
}

// A signed-in panel on a connected tunnel, open on the offscreen screen.
struct OpenPanel {
    explicit OpenPanel(const QByteArray& initial)
    {
        harness.storeDevice();
        harness.start(VPNStatus::connected);
        harness.giveStatusBytes(initial);
        // The clock starts with the model's announcement, before the panel hears of it, and
        // stops once the panel has been painted: what decoding the reply costs is the model's.
        QObject::connect(&harness.model(), &AppModel::changed, [this] {
            if (!started)
                started = Clock::now();
        });
        panel = std::make_unique<MenuPanel>(harness.model(), harness.tunnel(), MenuPanelActions{});
        panel->show();
        settle();
        // Polling would refresh by itself every 2 s; the benchmark asks instead.
        harness.model().stopPolling();
    }

    double apply(const QByteArray& json)
    {
        started.reset();
        harness.giveStatusBytes(json);
        settle();
        const auto painted = Clock::now();
        return started ? std::chrono::duration<double>(painted - *started).count() : 0;
    }

    test::PanelHarness harness;
    std::unique_ptr<MenuPanel> panel;
    std::optional<Clock::time_point> started;
};

void BM_ApplyChangedStatus(benchmark::State& state)
{
    const auto& pair = statuses(std::size_t(state.range(0)));
    OpenPanel open(pair.first);
    bool flip = false;
    for (auto _ : state) {
        flip = !flip;
        state.SetIterationTime(open.apply(flip ? pair.second : pair.first));
    }
}

void BM_ApplyLongerStatus(benchmark::State& state)
{
    const auto& pair = statuses(std::size_t(state.range(0)));
    OpenPanel open(pair.first);
    bool flip = false;
    for (auto _ : state) {
        flip = !flip;
        state.SetIterationTime(open.apply(flip ? pair.longer : pair.first));
    }
}

void BM_ApplyEqualStatus(benchmark::State& state)
{
    const auto& pair = statuses(std::size_t(state.range(0)));
    OpenPanel open(pair.first);
    for (auto _ : state)
        state.SetIterationTime(open.apply(pair.first));
}

// The baseline: painting the whole open panel once, whatever changed.
void BM_RepaintWholePanel(benchmark::State& state)
{
    const auto& pair = statuses(std::size_t(state.range(0)));
    OpenPanel open(pair.first);
    for (auto _ : state) {
        const auto start = Clock::now();
        open.panel->repaint();
        settle();
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    }
}

// The heap the open panel holds beyond the model and its status, and the status's own share.
void BM_OpenPanelMemory(benchmark::State& state)
{
    const auto& pair = statuses(std::size_t(state.range(0)));
    for (auto _ : state) {
        test::PanelHarness harness;
        harness.storeDevice();
        harness.start(VPNStatus::connected);
        settle();
        const std::size_t before = heapInUse();
        harness.giveStatusBytes(pair.first);
        settle();
        const std::size_t withStatus = heapInUse();
        auto panel = std::make_unique<MenuPanel>(harness.model(), harness.tunnel(), MenuPanelActions{});
        panel->show();
        settle();
        panel->grab();
        const std::size_t open = heapInUse();
        state.counters["status_kB"] = double(withStatus - before) / 1024;
        state.counters["panel_kB"] = double(open - withStatus) / 1024;
        state.SetIterationTime(1);
        panel.reset();
    }
}

} // namespace

BENCHMARK(BM_ApplyChangedStatus)
    ->Arg(10)
    ->Arg(1'000)
    ->Arg(10'000)
    ->Arg(100'000)
    ->Iterations(20)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ApplyLongerStatus)
    ->Arg(10)
    ->Arg(1'000)
    ->Arg(10'000)
    ->Arg(100'000)
    ->Iterations(20)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ApplyEqualStatus)
    ->Arg(10)
    ->Arg(1'000)
    ->Arg(10'000)
    ->Arg(100'000)
    ->Iterations(20)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RepaintWholePanel)
    ->Arg(10)
    ->Arg(100'000)
    ->Iterations(20)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenPanelMemory)->Arg(10)->Arg(10'000)->Arg(100'000)->Iterations(1)->UseManualTime();

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
