/*
 * Checks a backdrop of three glows over a base colour, first as numbers and then as pixels. The
 * static functions are asked for positions, sizes and colours without a widget; then one stage is
 * rendered at two sizes under three appearances. The pixel test takes its base colour from the
 * same function the colour test pins down, so a wrong base value shows up there and not in the
 * rendering.
 */
#include "tests/views/ViewTestSupport.h"

#include "TarvelockApp/Style/AtmosphericStage.h"

#include <gtest/gtest.h>

namespace tarvelock {
namespace {

QColor srgb(double red, double green, double blue, double alpha = 1)
{
    return QColor::fromRgbF(float(red), float(green), float(blue), float(alpha));
}

// rgb() leaves opacity out, so alpha is compared on its own as a fraction: 1e-4 is far finer than
// the 8-bit step of about 0.0039.
void expectColor(const QColor& actual, const QColor& expected)
{
    EXPECT_EQ(actual.rgb(), expected.rgb());
    EXPECT_NEAR(actual.alphaF(), expected.alphaF(), 1e-4);
}

TEST(AtmosphericStageTest, glowsSitWhereTheStageSizePutsThem)
{
    const auto glows = AtmosphericStage::glows(QSizeF(520, 400), Appearance::Kind::light);
    struct Expected {
        QPointF centre;
        QSizeF ellipse;
    };
    // The numbers are fractions of 520 by 400: glow 1 has its centre at 0.04 * 520 = 20.8 and 1.04
    // * 400 = 416, below the bottom edge, and measures 1.24 * 520 = 644.8 by 1.64 * 400 = 656.
    const Expected expected[] = {
        {QPointF(20.8, 416), QSizeF(644.8, 656)},
        {QPointF(499.2, 408), QSizeF(603.2, 624)},
        {QPointF(301.6, -32), QSizeF(748.8, 464)},
    };
    for (std::size_t i = 0; i < glows.size(); ++i) {
        SCOPED_TRACE(i + 1);
        EXPECT_NEAR(glows[i].centre.x(), expected[i].centre.x(), 1e-9);
        EXPECT_NEAR(glows[i].centre.y(), expected[i].centre.y(), 1e-9);
        EXPECT_NEAR(glows[i].ellipse.width(), expected[i].ellipse.width(), 1e-9);
        EXPECT_NEAR(glows[i].ellipse.height(), expected[i].ellipse.height(), 1e-9);
    }
}

TEST(AtmosphericStageTest, coloursFollowTheScheme)
{
    using Kind = Appearance::Kind;
    expectColor(AtmosphericStage::baseColor(Kind::dark), srgb(0.098, 0.098, 0.098));
    expectColor(AtmosphericStage::baseColor(Kind::light), srgb(0.898, 0.933, 1.0));
    expectColor(AtmosphericStage::baseColor(Kind::other), srgb(0.898, 0.933, 1.0));

    const auto dark = AtmosphericStage::glows(QSizeF(100, 100), Kind::dark);
    expectColor(dark[0].color, srgb(0.2, 0.34, 0.8, 0.35));
    expectColor(dark[1].color, srgb(0.12, 0.45, 0.62, 0.30));
    expectColor(dark[2].color, srgb(1, 1, 1, 0.04));
    const auto light = AtmosphericStage::glows(QSizeF(100, 100), Kind::light);
    expectColor(light[0].color, srgb(0.26, 0.47, 0.97, 0.62));
    expectColor(light[1].color, srgb(0.3, 0.66, 0.98, 0.50));
    expectColor(light[2].color, srgb(0.55, 0.66, 0.95, 0.30));
}

TEST(AtmosphericStageTest, paintsTheWholeAreaAndRedrawsForANewSchemeOrSize)
{
    // One stage throughout: what it keeps from one paint must not outlive a switch or a resize.
    AtmosphericStage stage;
    for (const QSize size : {QSize(520, 400), QSize(260, 200)}) {
        stage.resize(size);
        for (const auto kind : {Appearance::Kind::light, Appearance::Kind::dark, Appearance::Kind::other}) {
            SCOPED_TRACE(testing::Message() << size.width() << " " << int(kind));
            test::HeldAppearance held(kind);
            const QImage image = test::render(stage);
            ASSERT_EQ(image.size(), size);
            const int right = size.width() - 1;
            const int bottom = size.height() - 1;
            for (const QPoint at : {QPoint(0, 0), QPoint(right, 0), QPoint(0, bottom), QPoint(right, bottom)})
                EXPECT_EQ(test::pixel(image, at.x(), at.y()).alpha(), 255);
            // Near glow 1's centre the first glow shows. The middle lies outside every glow: within
            // glow 3's fade radius, but below its ellipse, which cuts the gradient off.
            const QColor base = AtmosphericStage::baseColor(kind);
            // At 520 by 400 this looks at x = 520 / 25 = 20 in row 399, close to glow 1's centre
            // at (20.8, 416). The wide tolerance of 8 demands a clear difference from the base,
            // while the middle gets a tolerance of just 1.
            EXPECT_FALSE(test::near(test::pixel(image, size.width() / 25, bottom), base, 8));
            EXPECT_TRUE(test::near(test::pixel(image, size.width() / 2, size.height() / 2), base, 1));
        }
    }
}

} // namespace
} // namespace tarvelock
