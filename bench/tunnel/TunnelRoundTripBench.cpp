// Round trip of one "status" command over the bus, from `send` to the reply bytes and on to
// the decoded records, with a status of 100,000 Devices (and of 1,000,000 to the records). Run
// it through run-round-trip, which gives it a private bus that starts the simulator.

#include "TarvelockApp/TunnelController/TunnelController.h"

#include "TarvelockCore/TaskHandle.h"
#include "TarvelockKit/Json/JsonDecode.h"
#include "TarvelockKit/Status/EngineStatus.h"

// The same benchmark also builds against older trees, to measure them in the same run.
#if __has_include("TarvelockCore/BackgroundRelease.h")
#include "TarvelockCore/BackgroundRelease.h"
#endif

#include "platform/linux/DBusSystemExtensionManager.h"
#include "platform/linux/DBusVPNPreferences.h"
#include "platform/linux/DBusVPNStatusNotificationCenter.h"
#include "platform/linux/TunnelServiceBus.h"

#include "bench/support/PageFaults.h"
#include "tests/support/WaitUntil.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <string_view>

using namespace tarvelock;

namespace {

using test::waitUntil;

// A reply's bytes, as an array in older trees.
[[maybe_unused]] std::string_view bytesOf(const QByteArray& reply)
{
    return {reply.constData(), std::size_t(reply.size())};
}
#if __has_include("TarvelockCore/Bytes.h")
std::string_view bytesOf(const Bytes& reply)
{
    return reply.view();
}
#endif

struct Tunnel {
    DBusVPNStatusNotificationCenter center;
#if __has_include("platform/linux/TunnelServiceTimeouts.h")
    DBusVPNPreferences preferences{QDBusConnection::sessionBus(), center,
                                   TunnelServiceTimeouts{.messageMs = 30000}};
#else
    DBusVPNPreferences preferences{QDBusConnection::sessionBus(), center, 30000};
#endif
    DBusSystemExtensionManager extensions{QDBusConnection::sessionBus(), QStringLiteral("bench")};
    TunnelController controller{preferences, center, extensions, realSleep(), TunnelController::steadyClock(),
                                30};
};

Tunnel* tunnel = nullptr;

void StatusRoundTrip(benchmark::State& state)
{
    auto call = TunnelServiceBus::methodCall(QStringLiteral("world.orvane.tarvelock.tunnel.Simulator"),
                                             QStringLiteral("Configure"));
    call << QStringLiteral("devices") << QString::number(state.range(0));
    QDBusConnection::sessionBus().call(call);
    // The first answer builds the status; the measured ones carry it.
    auto warm = QCoro::waitFor(tunnel->controller.send(ProviderCommand::status()));
    if (!warm) {
        state.SkipWithError("no status reply");
        return;
    }
    std::size_t bytes = 0;
    for (auto _ : state) {
        auto reply = QCoro::waitFor(tunnel->controller.send(ProviderCommand::status()));
        if (!reply) {
            state.SkipWithError("no status reply");
            return;
        }
        bytes = bytesOf(*reply).size();
        benchmark::DoNotOptimize(reply);
    }
    state.counters["reply_bytes"] = double(bytes);
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(bytes));
}
BENCHMARK(StatusRoundTrip)->Arg(100000)->Arg(1000)->Unit(benchmark::kMillisecond)->UseRealTime();

// How the reply reaches the records.
enum class Path {
    // As the client reads it.
    asRead,
    // Through a copy of the reply in a buffer of its exact size, which the parser copies once
    // more into one of its own: the path of a reply read without room behind it.
    copied,
};

void StatusToRecords(benchmark::State& state, Path path)
{
    auto call = TunnelServiceBus::methodCall(QStringLiteral("world.orvane.tarvelock.tunnel.Simulator"),
                                             QStringLiteral("Configure"));
    call << QStringLiteral("devices") << QString::number(state.range(0));
    QDBusConnection::sessionBus().call(call);
    if (!QCoro::waitFor(tunnel->controller.send(ProviderCommand::status()))) {
        state.SkipWithError("no status reply");
        return;
    }
    std::size_t devices = 0;
    std::chrono::duration<double> decoding{0};
    long faults = 0;
    for (auto _ : state) {
        const long faultsBefore = bench::minorFaults();
        auto reply = QCoro::waitFor(tunnel->controller.send(ProviderCommand::status()));
        if (!reply) {
            state.SkipWithError("no status reply");
            return;
        }
        std::optional<EngineStatus> status;
        const auto decodeStart = std::chrono::steady_clock::now();
        if (path == Path::copied) {
            const QByteArray exact(bytesOf(*reply).data(), qsizetype(bytesOf(*reply).size()));
            reply.reset();
            status = decodeJson<EngineStatus>(std::string_view(exact.constData(), std::size_t(exact.size())));
        } else {
            status = decodeJson<EngineStatus>(*reply);
        }
        devices = status->devices.size();
        decoding += std::chrono::steady_clock::now() - decodeStart;
        faults += bench::minorFaults() - faultsBefore;
        // Letting the records go is not part of the measure.
        state.PauseTiming();
        status.reset();
        reply.reset();
#if __has_include("TarvelockCore/BackgroundRelease.h")
        BackgroundRelease::waitUntilIdle();
#endif
        state.ResumeTiming();
    }
    state.counters["devices"] = double(devices);
    // The decode alone, from the reply's bytes to the records.
    state.counters["decode_ms"] = 1e3 * decoding.count() / double(state.iterations());
    // The client's page faults in a poll, from the reply to the records.
    state.counters["faults"] = double(faults) / double(state.iterations());
}
// A Network of 1,000,000 Devices, whose status is larger than a reply in a D-Bus array may be:
// "devices" says how many of them arrived.
BENCHMARK_CAPTURE(StatusToRecords, as_read, Path::asRead)
    ->Arg(100000)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(StatusToRecords, copied, Path::copied)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    Tunnel instance;
    tunnel = &instance;
    bool started = false;
    TaskHandle::start([&](CancelToken) -> QCoro::Task<> {
        co_await instance.controller.startTunnel({}, QStringLiteral("bench"));
        started = true;
    });
    if (!waitUntil([&] { return started && instance.controller.status() == VPNStatus::connected; }, 20000)) {
        std::fprintf(stderr, "the simulated tunnel did not come up\n");
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
