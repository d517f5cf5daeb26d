#include "TarvelockApp/Style/Fonts.h"

#include <QFontDatabase>
#include <QFontInfo>

#include <gtest/gtest.h>

namespace tarvelock {
namespace {

// This process runs on a font configuration without Inter (see CMakeLists.txt).
class FontFallbackTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_FALSE(QFontDatabase::hasFamily(QStringLiteral("Inter"))); }

    const QString systemFamily = QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
};

TEST_F(FontFallbackTest, aMissingTextFaceGivesTheSystemFontAtTheRequestedWeight)
{
    // The system font is not limited to the three faces: bold stays bold, light stays light.
    for (const auto weight : {QFont::Light, QFont::Normal, QFont::Medium, QFont::DemiBold, QFont::Bold}) {
        SCOPED_TRACE(int(weight));
        const QFont font = textFont(13, weight);
        EXPECT_EQ(font.family(), systemFamily);
        EXPECT_EQ(font.weight(), weight);
        EXPECT_EQ(QFontInfo(font).pixelSize(), 13);
    }
}

TEST_F(FontFallbackTest, aMissingDisplayFaceGivesTheSystemFontAtMediumWeight)
{
    const QFont font = displayFont(22);
    EXPECT_EQ(font.family(), systemFamily);
    EXPECT_EQ(font.weight(), QFont::Medium);
    EXPECT_EQ(QFontInfo(font).pixelSize(), 22);
}

} // namespace
} // namespace tarvelock
