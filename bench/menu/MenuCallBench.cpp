// What a large dbusmenu call costs the client: the item and its menu on a private session bus,
// called from a second connection as a tray host would call them. Each call's time is given as
// a ratio to a Peer.Ping of the same connection measured just before it ("x_ping"), how it was
// answered (the label: "answered" or the error's last name), and the resident memory the
// process reached during the calls ("peak_rss_MB", after resetting the peak). Run it through
// run-menu-calls, which gives it a bus of its own; bench/menu/measure runs it on main's tree
// and on this one in one go.

#include "platform/linux/DBusStatusNotifierItem.h"
#include "platform/linux/StatusNotifierTypes.h"

#include <QCoreApplication>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QDBusPendingCallWatcher>
#include <QEventLoop>
#include <QFile>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

using namespace tarvelock;

namespace {

DBusStatusNotifierItem* item = nullptr;
int clicks = 0;

QDBusConnection caller()
{
    return QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("host"));
}

// Seconds from sending `call` until its answer, error or not, arrived.
double roundTrip(const QDBusMessage& call, QString* error = nullptr)
{
    const auto start = std::chrono::steady_clock::now();
    QDBusPendingCall pending = caller().asyncCall(call, 120000);
    QDBusPendingCallWatcher watcher(pending);
    QEventLoop loop;
    QObject::connect(&watcher, &QDBusPendingCallWatcher::finished, &loop, &QEventLoop::quit);
    if (!pending.isFinished())
        loop.exec();
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    if (error)
        *error = pending.reply().errorName();
    return took.count();
}

QDBusMessage menuCall(const char* method)
{
    return QDBusMessage::createMethodCall(
        QDBusConnection::sessionBus().baseService(), QStringLiteral("/MenuBar"),
        QStringLiteral("com.canonical.dbusmenu"), QString::fromLatin1(method));
}

double pingSeconds()
{
    const auto ping = QDBusMessage::createMethodCall(
        QDBusConnection::sessionBus().baseService(), QStringLiteral("/MenuBar"),
        QStringLiteral("org.freedesktop.DBus.Peer"), QStringLiteral("Ping"));
    std::vector<double> times;
    for (int i = 0; i < 31; ++i)
        times.push_back(roundTrip(ping));
    std::nth_element(times.begin(), times.begin() + 15, times.end());
    return times[15];
}

double peakResidentMB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const auto& line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024;
    }
    return 0;
}

void resetPeak()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}

void measure(benchmark::State& state, const QDBusMessage& call)
{
    const double ping = pingSeconds();
    resetPeak();
    double total = 0;
    QString error;
    for (auto _ : state) {
        const double took = roundTrip(call, &error);
        state.SetIterationTime(took);
        total += took;
    }
    state.counters["x_ping"] = total / double(state.iterations()) / ping;
    // The error the call was answered with, if any.
    state.SetLabel(error.isEmpty() ? "answered" : error.section(u'.', -1).toStdString());
    state.counters["peak_rss_MB"] = peakResidentMB();
}

void GetGroupProperties(benchmark::State& state)
{
    auto call = menuCall("GetGroupProperties");
    call << QVariant::fromValue(QList<int>(state.range(0), 1)) << QStringList();
    measure(state, call);
}

// The same call to a path with no object: what carrying it costs the caller, the bus and Qt's
// first reading of it, without the menu.
void GetGroupPropertiesOfNoObject(benchmark::State& state)
{
    auto call = QDBusMessage::createMethodCall(
        QDBusConnection::sessionBus().baseService(), QStringLiteral("/None"),
        QStringLiteral("com.canonical.dbusmenu"), QStringLiteral("GetGroupProperties"));
    call << QVariant::fromValue(QList<int>(state.range(0), 1)) << QStringList();
    measure(state, call);
}

// The layout with a long list of property names: Qt reads a list of strings whole before the
// menu sees the call, so this shows what that first reading costs.
QDBusMessage layoutWithNames(const QString& path, qsizetype count)
{
    auto call =
        QDBusMessage::createMethodCall(QDBusConnection::sessionBus().baseService(), path,
                                       QStringLiteral("com.canonical.dbusmenu"), QStringLiteral("GetLayout"));
    call << 0 << -1 << QStringList(count, QStringLiteral("label"));
    return call;
}

void GetLayoutWithNames(benchmark::State& state)
{
    measure(state, layoutWithNames(QStringLiteral("/MenuBar"), state.range(0)));
}

void GetLayoutWithNamesOfNoObject(benchmark::State& state)
{
    measure(state, layoutWithNames(QStringLiteral("/None"), state.range(0)));
}

QDBusMessage hovers(const QString& path, qsizetype count)
{
    // Hovers: the menu's work is the same as for clicks, without a click's action.
    const DBusMenuEvent hover{1, QStringLiteral("hovered"), QDBusVariant(QString()), 0};
    auto call = QDBusMessage::createMethodCall(QDBusConnection::sessionBus().baseService(), path,
                                               QStringLiteral("com.canonical.dbusmenu"),
                                               QStringLiteral("EventGroup"));
    call << QVariant::fromValue(DBusMenuEventList(count, hover));
    return call;
}

void EventGroup(benchmark::State& state)
{
    measure(state, hovers(QStringLiteral("/MenuBar"), state.range(0)));
}

void EventGroupOfNoObject(benchmark::State& state)
{
    measure(state, hovers(QStringLiteral("/None"), state.range(0)));
}

} // namespace

// The large calls come last, the largest at the end: where a call takes the menu off the bus
// (as main's did), the calls after it find no menu.
BENCHMARK(GetGroupProperties)->Arg(1)->Arg(64)->Arg(65)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(GetLayoutWithNames)->Arg(32)->Arg(33)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(EventGroup)->Arg(64)->Arg(65)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(EventGroup)->Arg(100000)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(EventGroupOfNoObject)->Arg(100000)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(GetLayoutWithNames)->Arg(1000000)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(GetLayoutWithNamesOfNoObject)
    ->Arg(1000000)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(GetGroupPropertiesOfNoObject)
    ->Arg(1000000)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(GetGroupProperties)
    ->Arg(100000)
    ->Arg(1000000)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    registerStatusNotifierTypes();
    DBusStatusNotifierItem shown;
    shown.setHandlers({.menuTriggered = [](int) { ++clicks; }});
    shown.setMenu({{1, QStringLiteral("Show Tarvelock")},
                   {3, QStringLiteral("Sign in…")},
                   {4, {}, true, true},
                   {6, QStringLiteral("Quit")}});
    shown.show();
    item = &shown;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
