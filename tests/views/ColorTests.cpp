/*
 * Tests the palette and the process-wide appearance that decides which value of a colour is
 * current. The colours are first resolved for an explicit appearance, which involves no shared
 * state, and then read through the shared one, as a view would. That shared appearance follows a
 * desktop source unless a held value overrides it, and it outlives each test, so a test has to
 * leave it light for the next.
 */
#include "tests/views/ViewTestSupport.h"

#include "TarvelockApp/Style/Colors.h"
#include "TarvelockApp/Style/StyleAppearance.h"

#include "platform/fake/FakeAppearance.h"

#include <QSignalSpy>
#include <QWidget>

#include <gtest/gtest.h>

namespace tarvelock {
namespace {

// There is no column for the third kind of appearance, because it is expected to resolve to the
// light value.
struct NamedColor {
    const char* name;
    AdaptiveColor color;
    QColor light;
    QColor dark;
};

// Takes the level as 0 to 255 and the opacity as a fraction: gray(25, 0.06) is the light ink 0x19
// at 6 percent.
QColor gray(int level, double alpha)
{
    return QColor::fromRgbF(level / 255.0f, level / 255.0f, level / 255.0f, float(alpha));
}

const NamedColor palette[] = {
    {"paper", Colors::paper, QColor(0xFF, 0xFF, 0xFF), QColor(0x19, 0x19, 0x19)},
    {"cardFill", Colors::cardFill, QColor(0xFF, 0xFF, 0xFF), QColor(0x22, 0x22, 0x22)},
    {"ink", Colors::ink, QColor(0x19, 0x19, 0x19), QColor(0xEB, 0xEB, 0xEB)},
    {"muted", Colors::muted, QColor(0x5B, 0x5B, 0x5B), QColor(0xA5, 0xA5, 0xA5)},
    {"hairline", Colors::hairline, gray(25, 0.06), gray(255, 0.08)},
    {"wash", Colors::wash, gray(25, 0.05), gray(255, 0.08)},
    {"washHover", Colors::washHover, gray(25, 0.08), gray(255, 0.14)},
    {"accent", Colors::accent, QColor(0x32, 0x6D, 0xEA), QColor(0x82, 0xA7, 0xF7)},
    {"onInk", Colors::onInk, QColor(0xFF, 0xFF, 0xFF), QColor(0x19, 0x19, 0x19)},
    {"signalGreen", Colors::signalGreen, QColor(0x3B, 0x75, 0x31), QColor(0x8C, 0xCB, 0x7E)},
    {"signalAmber", Colors::signalAmber, QColor(0xAA, 0x59, 0x08), QColor(0xE6, 0xA7, 0x5A)},
    {"signalRed", Colors::signalRed, QColor(0xB2, 0x00, 0x11), QColor(0xFF, 0x98, 0x90)},
};

// Opacities are compared as fractions, not as the 8-bit alpha QColor rounds them to.
void expectColor(const QColor& actual, const QColor& expected, const char* name)
{
    SCOPED_TRACE(name);
    EXPECT_EQ(actual.rgb(), expected.rgb());
    // An opacity of 0.06 rounded to 8 bits would be 15 / 255, about 0.0588, which is off by more
    // than this tolerance.
    EXPECT_NEAR(actual.alphaF(), expected.alphaF(), 1e-4);
}

TEST(ColorsTest, eachColourResolvesToItsValueForTheAppearance)
{
    for (const auto& entry : palette) {
        expectColor(entry.color.resolve(Appearance::Kind::light), entry.light, entry.name);
        expectColor(entry.color.resolve(Appearance::Kind::dark), entry.dark, entry.name);
        expectColor(entry.color.resolve(Appearance::Kind::other), entry.light, entry.name);
    }
}

TEST(ColorsTest, currentFollowsTheHeldAppearance)
{
    {
        test::HeldAppearance dark(Appearance::Kind::dark);
        EXPECT_EQ(QColor(Colors::ink), QColor(0xEB, 0xEB, 0xEB));
        EXPECT_EQ(Colors::paper.current(), QColor(0x19, 0x19, 0x19));
    }
    // The dark hold ended with its block, so the colour falls back to light. Both ways of reading
    // are covered, the conversion to QColor and current().
    EXPECT_EQ(QColor(Colors::ink), QColor(0x19, 0x19, 0x19));
    test::HeldAppearance other(Appearance::Kind::other);
    EXPECT_EQ(Colors::paper.current(), QColor(0xFF, 0xFF, 0xFF));
}

// A widget that counts its paints, to see a switch reach every open view.
class PaintCounter : public QWidget {
public:
    int paints = 0;

protected:
    void paintEvent(QPaintEvent*) override { ++paints; }
};

TEST(StyleAppearanceTest, followsTheDesktopAndRepaintsOpenViewsOnASwitch)
{
    // The source must outlive the shared appearance's use of it: it stays for the process.
    static FakeAppearance desktop;
    auto& appearance = StyleAppearance::shared();
    appearance.follow(desktop);
    // Created after follow(), so that the count covers the switch below and not the start of
    // following.
    QSignalSpy changed(&appearance, &StyleAppearance::changed);

    PaintCounter view;
    view.resize(20, 20);
    view.show();
    // The first paint has to be over before the baseline is taken, or it could be mistaken for the
    // repaint the switch causes.
    ASSERT_TRUE(test::waitFor([&] { return view.paints > 0; }));
    const int before = view.paints;

    desktop.switchTo(Appearance::Kind::dark);
    EXPECT_EQ(appearance.current(), Appearance::Kind::dark);
    EXPECT_EQ(Colors::ink.current(), QColor(0xEB, 0xEB, 0xEB));
    EXPECT_EQ(changed.count(), 1);
    // The colours change at once, but the repaint comes through the event loop and has to be
    // waited for.
    EXPECT_TRUE(test::waitFor([&] { return view.paints > before; }));

    // A held appearance wins over the desktop until it is let go.
    appearance.hold(Appearance::Kind::light);
    desktop.switchTo(Appearance::Kind::dark);
    EXPECT_EQ(appearance.current(), Appearance::Kind::light);
    appearance.hold(std::nullopt);
    EXPECT_EQ(appearance.current(), Appearance::Kind::dark);

    desktop.switchTo(Appearance::Kind::other);
    EXPECT_EQ(Colors::muted.current(), QColor(0x5B, 0x5B, 0x5B));
    // Both the desktop and the shared appearance live on after this test, so they are put back to
    // light for the tests that follow.
    desktop.switchTo(Appearance::Kind::light);
}

} // namespace
} // namespace tarvelock
