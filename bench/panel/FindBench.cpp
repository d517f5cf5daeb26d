#include "bench/status/SampleNetwork.h"
#include "tests/panel-views/PanelHarness.h"

#include "TarvelockApp/Views/DeviceRow.h"
#include "TarvelockApp/Views/FindIndex.h"
#include "TarvelockApp/Views/FindText.h"
#include "TarvelockApp/Views/ListFind.h"
#include "TarvelockApp/Views/MenuPanel.h"
#include "TarvelockApp/Views/PanelBody.h"
#include "TarvelockApp/Views/RowListView.h"

#include "TarvelockCore/BackgroundRelease.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QTest>

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <memory>
#include <optional>

using namespace tarvelock;
using Clock = std::chrono::steady_clock;

namespace {

constexpr std::size_t networkSize = 100'000;

// The texts typed: a first letter, which every name holds; a name; the DNS names' common
// domain, which no name holds, so that every row is read through; and an address.
const char* const queries[] = {"h", "host-4242", "mesh", "100.64.3.1"};

std::size_t heapInUse()
{
    const auto info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

void settle()
{
    for (int turn = 0; turn < 5; ++turn) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

double seconds(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

const QByteArray& sampleJson()
{
    static const QByteArray json = SampleNetwork::status(networkSize).toJson();
    return json;
}

// The sample with its last Device renamed: another status of the same size.
const QByteArray& otherSampleJson()
{
    static const QByteArray json = [] {
        auto status = SampleNetwork::status(networkSize);
        status.devices.back().name = "renamed";
        return status.toJson();
    }();
    return json;
}

// The sample status as the app model holds it: decoded, its texts side by side in its arena.
EngineStatus decodedSample()
{
    return EngineStatus::decodeStatus(QString::fromUtf8(sampleJson()));
}

// A signed-in panel on a connected tunnel with the sample Network, open on the screen.
struct OpenPanel {
    OpenPanel()
    {
        harness.storeDevice();
        harness.start(VPNStatus::connected);
        harness.giveStatusBytes(sampleJson());
        panel = std::make_unique<MenuPanel>(harness.model(), harness.tunnel(), MenuPanelActions{});
        panel->show();
        settle();
        harness.model().stopPolling();
        panel->activateWindow();
        settle();
    }

    void key(int key, const QString& text = {})
    {
        QWidget* target = QApplication::focusWidget();
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
        QCoreApplication::sendEvent(target ? target : panel.get(), &press);
    }
    void type(const QString& text)
    {
        for (const QChar character : text)
            key(0, QString(character));
    }

    PanelBody& body() const { return panel->body(); }

    test::PanelHarness harness;
    std::unique_ptr<MenuPanel> panel;
};

// The baseline: the plain case-insensitive substring scan of the same Devices' names.
std::size_t plainNameScan(const EngineStatus& status, const std::string& needle)
{
    const auto equal = [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
    };
    std::size_t matches = 0;
    for (const Device& device : status.devices) {
        const std::string_view name = device.name.view();
        matches += std::search(name.begin(), name.end(), needle.begin(), needle.end(), equal) != name.end();
    }
    return matches;
}

void BM_PlainNameScan(benchmark::State& state)
{
    const auto status = decodedSample();
    const std::string needle = queries[state.range(0)];
    for (auto _ : state)
        benchmark::DoNotOptimize(plainNameScan(status, needle));
    state.SetLabel(needle);
}

// The same scan just after a new status was decoded, with the caches as that left them: the
// baseline of a keystroke after a new status.
void BM_PlainNameScanAfterNewStatus(benchmark::State& state)
{
    const std::string needle = queries[state.range(0)];
    std::optional<EngineStatus> status;
    bool other = false;
    for (auto _ : state) {
        state.PauseTiming();
        status.reset();
        other = !other;
        status = EngineStatus::decodeStatus(QString::fromUtf8(other ? otherSampleJson() : sampleJson()));
        state.ResumeTiming();
        benchmark::DoNotOptimize(plainNameScan(*status, needle));
    }
    state.SetLabel(needle + " after a new status");
}

// The find's own scan of the Devices through its index, without the panel.
void BM_FindIndexScan(benchmark::State& state)
{
    const auto status = decodedSample();
    const FindIndex index(status.devices);
    const std::string needle = findText(queries[state.range(0)]);
    for (auto _ : state)
        benchmark::DoNotOptimize(index.find(needle));
    state.SetLabel(needle);
}

// One keystroke of the find, the last of the text, to the painted panel: finding the rows and
// repainting those in sight. The find starts over for every text, on the status shown, which
// the find was made ready for while the event loop was idle (BM_FindPrepare measures that).
// With range(1), a new status comes just before the text is typed: the keystroke then finds
// the caches cold, as decoding a Network of this size passes through about 40 MB.
void BM_FindLastKeystroke(benchmark::State& state)
{
    OpenPanel open;
    const QString text = QString::fromLatin1(queries[state.range(0)]);
    const bool newStatus = state.range(1) != 0;
    bool other = false;
    for (auto _ : state) {
        state.PauseTiming();
        open.key(Qt::Key_Escape);
        if (newStatus) {
            other = !other;
            open.harness.giveStatusBytes(other ? otherSampleJson() : sampleJson());
            BackgroundRelease::waitUntilIdle();
        }
        settle();
        open.type(text.chopped(1));
        settle();
        state.ResumeTiming();
        open.type(text.right(1));
        settle();
    }
    state.SetLabel(text.toStdString() + (newStatus ? " after a new status" : ""));
}

// Making the find ready for a new status, beside decoding that status: the work a new status
// adds while the panel is open.
void BM_FindPrepare(benchmark::State& state)
{
    const auto status = decodedSample();
    for (auto _ : state) {
        ListFind find;
        find.setStatus(&status);
        find.prepare();
        benchmark::DoNotOptimize(find.total());
    }
}

void BM_DecodeSample(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(decodedSample());
}

// Backspace after the whole text, which finds through every row again rather than among the
// last matches (after the first letter it ends the find).
void BM_FindBackspace(benchmark::State& state)
{
    OpenPanel open;
    const QString text = QString::fromLatin1(queries[state.range(0)]);
    for (auto _ : state) {
        state.PauseTiming();
        open.key(Qt::Key_Escape);
        open.type(text);
        settle();
        state.ResumeTiming();
        open.key(Qt::Key_Backspace);
        settle();
    }
    state.SetLabel(text.toStdString());
}

// The find's index beside the status records it is made from, both as the heap they take.
void BM_FindIndexMemory(benchmark::State& state)
{
    for (auto _ : state) {
        const std::size_t start = heapInUse();
        auto status = std::make_unique<EngineStatus>(decodedSample());
        const std::size_t records = heapInUse() - start + sizeof(EngineStatus);
        const std::size_t before = heapInUse();
        const FindIndex deviceIndex(status->devices);
        const FindIndex serviceIndex(status->services);
        // The matches of the broadest text are kept beside the index.
        const auto matches = deviceIndex.find(findText("mesh"));
        const std::size_t index = heapInUse() - before;
        state.counters["records_kB"] = double(records) / 1024;
        state.counters["index_kB"] = double(index) / 1024;
        state.counters["index_per_records"] = double(index) / double(records);
        benchmark::DoNotOptimize(matches.data());
    }
}

// Moving the focused row by one, within sight, to the painted panel.
void BM_MoveFocusByOne(benchmark::State& state)
{
    OpenPanel open;
    RowListView& devices = open.body().devices();
    devices.setFocus(Qt::TabFocusReason);
    settle();
    bool down = true;
    for (auto _ : state) {
        open.key(down ? Qt::Key_Down : Qt::Key_Up);
        settle();
        down = !down;
    }
}

// The baseline of a move: repainting the two rows it changes, as they are drawn after it (one
// of them focused).
void BM_RepaintTwoRows(benchmark::State& state)
{
    OpenPanel open;
    RowListView& devices = open.body().devices();
    devices.setFocus(Qt::TabFocusReason);
    settle();
    const QRect rows =
        devices.visualRect(devices.model()->index(0, 0)) | devices.visualRect(devices.model()->index(1, 0));
    for (auto _ : state) {
        devices.viewport()->update(rows);
        settle();
    }
}

// Drawing those two rows afresh, as the list does for rows it has no picture of.
void BM_DrawTwoRows(benchmark::State& state)
{
    const auto status = decodedSample();
    const int height = DeviceRow::height();
    QImage image(588, 2 * height, QImage::Format_RGB32);
    for (auto _ : state) {
        QPainter painter(&image);
        for (int row = 0; row < 2; ++row)
            DeviceRow::paint(painter, QRectF(0, row * height, 588, height), status.devices[std::size_t(row)],
                             row == 0, row == 1);
    }
}

// Opening the panel to its final paint: the first time for a new panel, and again after it was
// closed. On a display server the paint is waited for once the window is exposed.
void BM_OpenPanel(benchmark::State& state)
{
    const bool first = state.range(0) == 0;
    test::PanelHarness harness;
    harness.storeDevice();
    harness.start(VPNStatus::connected);
    harness.giveStatusBytes(sampleJson());
    std::unique_ptr<MenuPanel> panel;
    for (auto _ : state) {
        if (first || !panel) {
            panel = std::make_unique<MenuPanel>(harness.model(), harness.tunnel(), MenuPanelActions{});
            if (!first) {
                panel->show();
                (void)QTest::qWaitForWindowExposed(panel.get());
                settle();
                panel->hide();
                settle();
            }
        }
        const auto start = Clock::now();
        panel->show();
        (void)QTest::qWaitForWindowExposed(panel.get());
        settle();
        state.SetIterationTime(seconds(start));
        harness.model().stopPolling();
        panel->hide();
        settle();
        if (first)
            panel.reset();
    }
    state.SetLabel(first ? "first" : "later");
}

// The heap the panel holds beyond the model and its status: once shown, while the find is
// used, and once closed again.
void BM_PanelMemoryAfterClose(benchmark::State& state)
{
    for (auto _ : state) {
        test::PanelHarness harness;
        harness.storeDevice();
        harness.start(VPNStatus::connected);
        harness.giveStatusBytes(sampleJson());
        // Polls while the panel is open go unanswered, so that the model keeps the status it has
        // and the heap measured is the panel's.
        harness.statusReply.reset();
        settle();
        const std::size_t before = heapInUse();
        auto panel = std::make_unique<MenuPanel>(harness.model(), harness.tunnel(), MenuPanelActions{});
        panel->show();
        settle();
        const std::size_t shown = heapInUse();
        panel->activateWindow();
        panel->body().devices().setFocus(Qt::TabFocusReason);
        for (const char* text : {"h", "o", "s", "t"}) {
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString::fromLatin1(text));
            QCoreApplication::sendEvent(QApplication::focusWidget(), &press);
        }
        panel->grab();
        settle();
        const std::size_t open = heapInUse();
        panel->hide();
        settle();
        const std::size_t closed = heapInUse();
        state.counters["shown_kB"] = double(std::int64_t(shown - before)) / 1024;
        state.counters["open_kB"] = double(std::int64_t(open - before)) / 1024;
        state.counters["closed_kB"] = double(std::int64_t(closed - before)) / 1024;
        panel.reset();
    }
}

} // namespace

BENCHMARK(BM_PlainNameScan)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainNameScanAfterNewStatus)->Arg(0)->Iterations(50)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FindIndexScan)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FindLastKeystroke)
    ->ArgsProduct({{0, 1, 2, 3}, {0}})
    ->Args({0, 1})
    ->Iterations(200)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FindBackspace)->DenseRange(0, 3)->Iterations(20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FindPrepare)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodeSample)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FindIndexMemory)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MoveFocusByOne)->Iterations(200)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RepaintTwoRows)->Iterations(200)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DrawTwoRows)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PanelMemoryAfterClose)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenPanel)->DenseRange(0, 1)->Iterations(10)->UseManualTime()->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
