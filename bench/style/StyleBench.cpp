#include "TarvelockApp/Style/AtmosphericStage.h"
#include "TarvelockApp/Style/Colors.h"
#include "TarvelockApp/Style/PaperShadow.h"
#include "TarvelockApp/Style/PillStyle.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDeadlineTimer>
#include <QImage>
#include <QPainter>
#include <QWindow>

using namespace tarvelock;

namespace {

// The sign-in card's size, filled with the card colour.
QWidget* card()
{
    auto* widget = new QWidget;
    widget->setFixedSize(440, 300);
    widget->setAutoFillBackground(true);
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, Colors::cardFill.current());
    widget->setPalette(palette);
    return widget;
}

// Shows a window and lets the platform expose it, so that repaints really paint.
void showExposed(QWidget& window)
{
    window.show();
    QDeadlineTimer deadline(2000);
    while (!(window.windowHandle() && window.windowHandle()->isExposed()) && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    QCoreApplication::processEvents();
}

// Baseline: the card captured without a shadow.
void cardGrab(benchmark::State& state)
{
    std::unique_ptr<QWidget> plain(card());
    plain->adjustSize();
    for (auto _ : state)
        benchmark::DoNotOptimize(plain->grab());
}
BENCHMARK(cardGrab)->Unit(benchmark::kMicrosecond);

// The same card under its three nested shadows.
void shadowedCardGrab(benchmark::State& state)
{
    PaperShadow shadowed(card());
    shadowed.adjustSize();
    for (auto _ : state)
        benchmark::DoNotOptimize(shadowed.grab());
}
BENCHMARK(shadowedCardGrab)->Unit(benchmark::kMicrosecond);

// Baseline: a shown card repainting itself, as it does for any change inside it.
void cardRepaint(benchmark::State& state)
{
    std::unique_ptr<QWidget> plain(card());
    showExposed(*plain);
    for (auto _ : state)
        plain->repaint();
}
BENCHMARK(cardRepaint)->Unit(benchmark::kMicrosecond);

// The same repaint of a card under its shadows.
void shadowedCardRepaint(benchmark::State& state)
{
    QWidget* content = card();
    PaperShadow shadowed(content);
    showExposed(shadowed);
    for (auto _ : state)
        content->repaint();
}
BENCHMARK(shadowedCardRepaint)->Unit(benchmark::kMicrosecond);

// What a resize of the card costs once: the shadows blurred anew from its outline.
void shadowRebuild(benchmark::State& state)
{
    PaperShadow shadowed(card());
    shadowed.adjustSize();
    for (auto _ : state) {
        shadowed.invalidateShadow();
        benchmark::DoNotOptimize(shadowed.grab());
    }
}
BENCHMARK(shadowRebuild)->Unit(benchmark::kMicrosecond);

// Baseline: the sign-in window's area filled with one colour.
void stageBaseFill(benchmark::State& state)
{
    QImage image(520, 400, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        QPainter painter(&image);
        painter.fillRect(image.rect(), AtmosphericStage::baseColor(Appearance::Kind::light));
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(stageBaseFill)->Unit(benchmark::kMicrosecond);

// The whole stage: the base and its three radial glows.
void stagePaint(benchmark::State& state)
{
    QImage image(520, 400, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        QPainter painter(&image);
        AtmosphericStage::paint(painter, image.rect(), Appearance::Kind::light);
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(stagePaint)->Unit(benchmark::kMicrosecond);

// A repaint of the shown stage, as it happens under any change of the views above it.
void stageRepaint(benchmark::State& state)
{
    AtmosphericStage stage;
    stage.resize(520, 400);
    showExposed(stage);
    for (auto _ : state)
        stage.repaint();
}
BENCHMARK(stageRepaint)->Unit(benchmark::kMicrosecond);

// Baseline: a primary pill painted at full opacity, as it is most of the time.
void pillPaint(benchmark::State& state)
{
    const PillStyle style{PillStyle::Kind::primary};
    QImage image(200, 30, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        QPainter painter(&image);
        style.paint(painter, QRectF(0, 0, 200, 30), QStringLiteral("Open Tarvelock"), PillStyle::State{});
    }
}
BENCHMARK(pillPaint)->Unit(benchmark::kMicrosecond);

// The same pill under the pointer, faded as one picture.
void dimmedPillPaint(benchmark::State& state)
{
    const PillStyle style{PillStyle::Kind::primary};
    QImage image(200, 30, QImage::Format_ARGB32_Premultiplied);
    PillStyle::State hovered;
    hovered.hover = true;
    for (auto _ : state) {
        QPainter painter(&image);
        style.paint(painter, QRectF(0, 0, 200, 30), QStringLiteral("Open Tarvelock"), hovered);
    }
}
BENCHMARK(dimmedPillPaint)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
