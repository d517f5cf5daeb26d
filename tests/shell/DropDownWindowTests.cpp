#include "tests/support/WaitUntil.h"
#include "tests/views/ViewTestSupport.h"

#include "TarvelockApp/Shell/DropDownWindow.h"
#include "TarvelockApp/Style/Colors.h"

#include <QFile>
#include <QPainter>
#include <QThreadPool>

#include <filesystem>
#include <latch>

#include <gtest/gtest.h>

using namespace tarvelock;

namespace {

// A view that fills itself with the window colour, as the menu panel does.
class Paper : public QWidget {
public:
    Paper() { setFixedSize(200, 120); }

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), Colors::paper.current()); }
};

TEST(DropDownWindowTest, TheWindowHasTheAppearancesHairlineEdgeAndTheContentsSize)
{
    // Dark on dark, the panel would otherwise melt into a window of the same colour beneath it.
    for (const auto kind : {Appearance::Kind::light, Appearance::Kind::dark}) {
        SCOPED_TRACE(kind == Appearance::Kind::dark ? "dark" : "light");
        const test::HeldAppearance held(kind);
        DropDownWindow window([] { return new Paper; });
        window.open(QRect(400, 0, 20, 20));
        EXPECT_EQ(window.size(), QSize(200, 120));
        const QImage image = window.grab().toImage();
        const qreal ratio = image.devicePixelRatio();
        const QColor paper = Colors::paper.resolve(kind);
        const QColor edge = test::over(Colors::hairline.resolve(kind), paper);
        const auto at = [&](int x, int y) { return image.pixelColor(int(x * ratio), int(y * ratio)); };
        for (const QPoint point : {QPoint(0, 60), QPoint(199, 60), QPoint(100, 0), QPoint(100, 119)})
            EXPECT_TRUE(test::near(at(point.x(), point.y()), edge, 1))
                << point.x() << "," << point.y() << " " << at(point.x(), point.y()).name().toStdString();
        EXPECT_TRUE(test::near(at(1, 60), paper, 1));
        EXPECT_TRUE(test::near(at(100, 60), paper, 1));
    }
}

// What the content waits for starts as the window starts to open, before the content is made;
// a window already open is not opened again.
TEST(DropDownWindowTest, TheOpeningIsToldBeforeTheContentIsMadeOncePerOpening)
{
    QStringList steps;
    DropDownWindow window([&steps] {
        steps << QStringLiteral("made");
        return new Paper;
    });
    window.setOpening([&steps] { steps << QStringLiteral("opening"); });
    window.open(QRect(400, 0, 20, 20));
    window.open(QRect(400, 0, 20, 20));
    window.hide();
    window.open(QRect(400, 0, 20, 20));
    EXPECT_EQ(steps,
              QStringList({QStringLiteral("opening"), QStringLiteral("made"), QStringLiteral("opening")}));
}

// The threads of Qt's shared pool, by the name Qt gives them: other threads of the process
// (a library's worker started meanwhile) do not count.
std::size_t pooledThreads()
{
    std::size_t count = 0;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/task")) {
        QFile name(QString::fromStdString((entry.path() / "comm").string()));
        if (name.open(QIODevice::ReadOnly) && name.readAll().trimmed() == "Thread (pooled)")
            ++count;
    }
    return count;
}

// Qt's shared threads that the paint of an open panel started (large image conversions run on
// them) end when it closes, rather than idling on for half a minute.
TEST(DropDownWindowTest, ClosingEndsTheSharedThreadsThePaintStarted)
{
    DropDownWindow window([] { return new Paper; });
    window.open(QRect(400, 0, 20, 20));
    QThreadPool::globalInstance()->waitForDone();
    const std::size_t without = pooledThreads();
    // Tasks that each hold a thread until all have started, so that three threads are left idle.
    std::latch started(3);
    for (int task = 0; task < 3; ++task)
        QThreadPool::globalInstance()->start([&started] { started.arrive_and_wait(); });
    started.wait();
    ASSERT_TRUE(test::waitUntil([] { return QThreadPool::globalInstance()->activeThreadCount() == 0; }));
    ASSERT_GT(pooledThreads(), without);
    window.hide();
    // A thread that Qt has finished with leaves the process a moment later (so one of those the
    // first wait ended may have been counted too).
    EXPECT_TRUE(test::waitUntil([&] { return pooledThreads() <= without; }, 15000)) << pooledThreads();
}

} // namespace
