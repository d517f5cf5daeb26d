#include "tests/views/ViewTestSupport.h"

#include "TarvelockApp/Style/StatusDot.h"

#include <QPainter>

#include <gtest/gtest.h>

namespace tarvelock {
namespace {

constexpr int zoom = 10;

// The dot drawn ten times larger, so that its ring and centre are whole pixels apart.
QImage drawDot(const QColor& color, bool hollow)
{
    QImage image(int(StatusDot::diameter) * zoom, int(StatusDot::diameter) * zoom, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.scale(zoom, zoom);
    StatusDot::paint(painter, QPointF(0, 0), color, hollow);
    return image;
}

TEST(StatusDotTest, aHollowDotIsARingInsideTheCircleWithAClearCentre)
{
    const QColor green(0x3B, 0x75, 0x31);
    const QImage ring = drawDot(green, true);
    const int middle = ring.width() / 2;
    EXPECT_EQ(test::pixel(ring, middle, middle).alpha(), 0);
    // 1.5 points wide from the edge inwards: 0.75 points in is the middle of the stroke.
    EXPECT_TRUE(test::near(test::pixel(ring, middle, int(0.75 * zoom)), green));
    EXPECT_TRUE(test::near(test::pixel(ring, int(0.75 * zoom), middle), green));
    EXPECT_EQ(test::pixel(ring, middle, int(2.5 * zoom)).alpha(), 0);
    // Nothing is drawn outside the 7-point circle.
    EXPECT_EQ(test::pixel(ring, 1, 1).alpha(), 0);
}

TEST(StatusDotTest, aFilledDotIsASolidDisc)
{
    const QColor muted(0x5B, 0x5B, 0x5B);
    const QImage disc = drawDot(muted, false);
    const int middle = disc.width() / 2;
    for (const int y : {int(0.75 * zoom), int(2.5 * zoom), middle})
        EXPECT_TRUE(test::near(test::pixel(disc, middle, y), muted)) << y;
    EXPECT_EQ(test::pixel(disc, 1, 1).alpha(), 0);
}

TEST(StatusDotTest, theWidgetIsSevenPointsAndDrawsItsColourForTheAppearance)
{
    StatusDot dot;
    dot.setColor(Colors::signalGreen);
    dot.setHollow(false);
    EXPECT_EQ(dot.size(), QSize(7, 7));
    test::HeldAppearance dark(Appearance::Kind::dark);
    const QImage image = test::render(dot);
    EXPECT_TRUE(test::near(test::pixel(image, 3, 3), QColor(0x8C, 0xCB, 0x7E)));
}

} // namespace
} // namespace tarvelock
