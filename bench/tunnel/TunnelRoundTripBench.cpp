// Round trip of one "status" command over the bus, from `send` to the reply bytes, with a
// status of 100,000 Devices. Run it through run-round-trip, which gives it a private bus
// that starts the simulator.

#include "TarvelockApp/TunnelController/TunnelController.h"

#include "TarvelockKit/Core/TaskHandle.h"

#include "platform/linux/DBusSystemExtensionManager.h"
#include "platform/linux/DBusVPNPreferences.h"
#include "platform/linux/DBusVPNStatusNotificationCenter.h"
#include "platform/linux/TunnelServiceBus.h"

#include "tests/support/WaitUntil.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <cstdio>

using namespace tarvelock;

namespace {

using test::waitUntil;

struct Tunnel {
    DBusVPNStatusNotificationCenter center;
    DBusVPNPreferences preferences{QDBusConnection::sessionBus(), center,
                                   TunnelServiceTimeouts{.messageMs = 30000}};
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
        bytes = std::size_t(reply->size());
        benchmark::DoNotOptimize(reply);
    }
    state.counters["reply_bytes"] = double(bytes);
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(bytes));
}
BENCHMARK(StatusRoundTrip)->Arg(100000)->Arg(1000)->Unit(benchmark::kMillisecond)->UseRealTime();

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
