/*
 * Checks the text colour a label puts in its palette while the shared appearance switches between
 * light and dark, while the label is disabled and after its colour is replaced.
 */
#include "TarvelockApp/Style/Colors.h"
#include "TarvelockApp/Style/StyleAppearance.h"
#include "TarvelockApp/Views/TextLabel.h"

#include <QFont>

#include <gtest/gtest.h>

namespace tarvelock {
namespace {

TEST(TextLabelTest, FollowsTheAppearanceAndFadesWhenDisabled)
{
    StyleAppearance::shared().hold(Appearance::Kind::light);
    TextLabel label(QStringLiteral("Settings"), QFont(), Colors::ink);
    EXPECT_EQ(label.palette().color(QPalette::Active, QPalette::WindowText), QColor(0x19, 0x19, 0x19));

    StyleAppearance::shared().hold(Appearance::Kind::dark);
    EXPECT_EQ(label.palette().color(QPalette::Active, QPalette::WindowText), QColor(0xEB, 0xEB, 0xEB));
    const QColor faded = label.palette().color(QPalette::Disabled, QPalette::WindowText);
    // rgb() leaves the opacity out, so this line compares the colour alone and the next one the
    // fade.
    EXPECT_EQ(faded.rgb(), QColor(0xEB, 0xEB, 0xEB).rgb());
    // The tolerance allows for a rounded alpha: 128 of 255 is about 0.502.
    EXPECT_NEAR(faded.alphaF(), 0.5, 0.01);

    label.setColor(Colors::muted);
    EXPECT_EQ(label.palette().color(QPalette::Active, QPalette::WindowText), QColor(0xA5, 0xA5, 0xA5));
    // The appearance is shared by the whole process, so a kind still held here would reach the
    // tests that run later.
    StyleAppearance::shared().hold(std::nullopt);
}

} // namespace
} // namespace tarvelock
