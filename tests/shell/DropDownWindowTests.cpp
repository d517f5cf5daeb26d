#include "TarvelockApp/Shell/DropDownWindow.h"
#include "TarvelockApp/Style/Colors.h"
#include "TarvelockApp/Style/StyleAppearance.h"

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

QColor over(const QColor& top, const QColor& bottom)
{
    const qreal a = top.alphaF();
    return QColor::fromRgbF(float(top.redF() * a + bottom.redF() * (1 - a)),
                            float(top.greenF() * a + bottom.greenF() * (1 - a)),
                            float(top.blueF() * a + bottom.blueF() * (1 - a)));
}

bool near(const QColor& actual, const QColor& expected)
{
    return std::abs(actual.red() - expected.red()) <= 1 && std::abs(actual.green() - expected.green()) <= 1 &&
           std::abs(actual.blue() - expected.blue()) <= 1;
}

TEST(DropDownWindowTest, TheWindowHasTheAppearancesHairlineEdgeAndTheContentsSize)
{
    // Dark on dark, the panel would otherwise melt into a window of the same colour beneath it.
    for (const auto kind : {Appearance::Kind::light, Appearance::Kind::dark}) {
        SCOPED_TRACE(kind == Appearance::Kind::dark ? "dark" : "light");
        StyleAppearance::shared().hold(kind);
        DropDownWindow window([] { return new Paper; });
        window.open(QRect(400, 0, 20, 20));
        EXPECT_EQ(window.size(), QSize(200, 120));
        const QImage image = window.grab().toImage();
        const qreal ratio = image.devicePixelRatio();
        const QColor paper = Colors::paper.resolve(kind);
        const QColor edge = over(Colors::hairline.resolve(kind), paper);
        const auto at = [&](int x, int y) { return image.pixelColor(int(x * ratio), int(y * ratio)); };
        for (const QPoint point : {QPoint(0, 60), QPoint(199, 60), QPoint(100, 0), QPoint(100, 119)})
            EXPECT_TRUE(near(at(point.x(), point.y()), edge))
                << point.x() << "," << point.y() << " " << at(point.x(), point.y()).name().toStdString();
        EXPECT_TRUE(near(at(1, 60), paper));
        EXPECT_TRUE(near(at(100, 60), paper));
    }
    StyleAppearance::shared().hold(std::nullopt);
}

} // namespace
