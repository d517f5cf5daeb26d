#include "tests/views/ViewTestSupport.h"

#include "TarvelockApp/Shell/DropDownWindow.h"
#include "TarvelockApp/Style/Colors.h"

#include <QPainter>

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

} // namespace
