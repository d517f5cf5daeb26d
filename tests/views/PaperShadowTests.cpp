#include "tests/views/ViewTestSupport.h"

#include "TarvelockApp/Style/PaperShadow.h"

#include <gtest/gtest.h>

namespace tarvelock {
namespace {

QWidget* whiteCard(QSize size)
{
    auto* card = new QWidget;
    card->setFixedSize(size);
    card->setAutoFillBackground(true);
    QPalette palette = card->palette();
    palette.setColor(QPalette::Window, Qt::white);
    card->setPalette(palette);
    return card;
}

int alphaAt(const QImage& image, int x, int y)
{
    return test::pixel(image, x, y).alpha();
}

// The shadows' strength at points around the card, in points, whatever the screen's pixel ratio
// (this test also runs on a doubled screen). Under the middle of the bottom edge the widest
// shadow (10 %, blur 24, 18 down) dominates: about 7 % at 12 points below the card and 3 % at
// 24; above the card almost nothing shows.
TEST(PaperShadowTest, theShadowsFallBelowTheCardAtTheirDistances)
{
    auto* card = whiteCard(QSize(240, 120));
    PaperShadow shadow(card);
    shadow.adjustSize();
    const QMargins room = PaperShadow::shadowMargins();
    EXPECT_EQ(shadow.content(), card);
    EXPECT_EQ(shadow.size(), QSize(240, 120).grownBy(room));

    const QImage image = test::render(shadow);
    const int middle = room.left() + 120;
    const int bottom = room.top() + 120;
    EXPECT_TRUE(test::near(test::pixel(image, middle, room.top() + 60), Qt::white));
    EXPECT_GE(alphaAt(image, middle, bottom + 12), 14);
    EXPECT_LE(alphaAt(image, middle, bottom + 12), 25);
    EXPECT_GE(alphaAt(image, middle, bottom + 24), 5);
    EXPECT_LE(alphaAt(image, middle, bottom + 24), 12);
    EXPECT_LE(alphaAt(image, middle, room.top() - 3), 4);
    // The sides get less than the bottom, and the outer edge of the room nothing visible.
    EXPECT_LT(alphaAt(image, room.left() - 6, room.top() + 60), alphaAt(image, middle, bottom + 6));
    EXPECT_LE(alphaAt(image, 0, room.top() + 60), 2);
    EXPECT_LE(alphaAt(image, middle, shadow.height() - 1), 2);
}

TEST(PaperShadowTest, theShadowFollowsTheCardWhenItIsResized)
{
    auto* card = whiteCard(QSize(100, 40));
    PaperShadow shadow(card);
    shadow.adjustSize();
    const QMargins room = PaperShadow::shadowMargins();
    const int middle = room.left() + 50;
    EXPECT_EQ(alphaAt(test::render(shadow), middle, room.top() + 90), 0);

    card->setFixedSize(100, 80);
    shadow.adjustSize();
    const QImage taller = test::render(shadow);
    EXPECT_TRUE(test::near(test::pixel(taller, middle, room.top() + 70), Qt::white));
    EXPECT_GE(alphaAt(taller, middle, room.top() + 92), 14);
}

} // namespace
} // namespace tarvelock
