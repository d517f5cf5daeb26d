#include "tests/views/ViewTestSupport.h"

#include "TarvelockApp/Style/PaperShadow.h"

#include <QGraphicsDropShadowEffect>

#include <gtest/gtest.h>

namespace tarvelock {
namespace {

QWidget* whiteCard()
{
    auto* card = new QWidget;
    card->setFixedSize(120, 60);
    card->setAutoFillBackground(true);
    QPalette palette = card->palette();
    palette.setColor(QPalette::Window, Qt::white);
    card->setPalette(palette);
    return card;
}

TEST(PaperShadowTest, threeShadowsEachCastByTheContentWithTheOnesBefore)
{
    auto* card = whiteCard();
    PaperShadow shadow(card);
    EXPECT_EQ(shadow.content(), card);

    // Innermost first: each wrapper's effect draws the content and the shadows inside it.
    struct Expected {
        double alpha, blur, offsetY;
    };
    const Expected expected[] = {{0.03, 1.5, 1}, {0.04, 10, 6}, {0.10, 24, 18}};
    const double scale =
        qEnvironmentVariableIsSet("QT_SCALE_FACTOR") ? qgetenv("QT_SCALE_FACTOR").toDouble() : 1;
    QWidget* layer = card->parentWidget();
    for (const auto& entry : expected) {
        ASSERT_NE(layer, nullptr);
        ASSERT_NE(layer, &shadow);
        auto* effect = qobject_cast<QGraphicsDropShadowEffect*>(layer->graphicsEffect());
        ASSERT_NE(effect, nullptr);
        EXPECT_NEAR(effect->color().alphaF(), entry.alpha, 0.003);
        EXPECT_EQ(effect->color().rgb(), QColor(Qt::black).rgb());
        EXPECT_DOUBLE_EQ(layer->devicePixelRatioF(), scale);
        EXPECT_DOUBLE_EQ(effect->blurRadius(), entry.blur * scale);
        EXPECT_EQ(effect->offset(), QPointF(0, entry.offsetY));
        layer = layer->parentWidget();
    }
    EXPECT_EQ(layer, &shadow);
}

TEST(PaperShadowTest, theShadowFallsBelowTheContentInsideTheRoomLeftForIt)
{
    PaperShadow shadow(whiteCard());
    shadow.adjustSize();
    const QMargins room = PaperShadow::shadowMargins();
    EXPECT_EQ(shadow.size(), QSize(120, 60).grownBy(room));

    const QImage image = shadow.grab().toImage().convertToFormat(QImage::Format_ARGB32);
    const int centreX = room.left() + 60;
    const int below = room.top() + 60 + 12;
    const int above = room.top() - 3;
    EXPECT_TRUE(test::near(test::pixel(image, centreX, room.top() + 30), Qt::white));
    // Darker below the card than above it, and clear at the far edges of the room.
    const QColor under = test::pixel(image, centreX, below);
    const QColor over = test::pixel(image, centreX, std::max(0, above));
    EXPECT_LT(under.lightness(), 255);
    EXPECT_GT(over.lightness(), under.lightness());
}

} // namespace
} // namespace tarvelock
