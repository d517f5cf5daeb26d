#include "tests/views/ViewTestSupport.h"

#include "TarvelockApp/Style/Fonts.h"

#include <QFontDatabase>
#include <QFontInfo>

#include <gtest/gtest.h>

namespace tarvelock {
namespace {

// Inter comes with the machine (fonts-inter); without it these checks would only see the
// fallback, which the fallback test covers on a font configuration of its own.
class TextFontTest : public testing::Test {
protected:
    void SetUp() override
    {
        if (!QFontDatabase::hasFamily(QStringLiteral("Inter")))
            GTEST_SKIP() << "the Inter family is not installed (Debian package fonts-inter)";
    }
};

TEST_F(TextFontTest, picksTheInterFaceByWeight)
{
    struct Case {
        QFont::Weight requested;
        int faceWeight;
    };
    // There are three faces: regular, medium and semibold; every weight lands on one of them.
    const Case cases[] = {
        {QFont::Thin, QFont::Normal},    {QFont::ExtraLight, QFont::Normal},
        {QFont::Light, QFont::Normal},   {QFont::Normal, QFont::Normal},
        {QFont::Medium, QFont::Medium},  {QFont::DemiBold, QFont::DemiBold},
        {QFont::Bold, QFont::DemiBold},  {QFont::ExtraBold, QFont::DemiBold},
        {QFont::Black, QFont::DemiBold},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(int(entry.requested));
        const QFontInfo info(textFont(13, entry.requested));
        EXPECT_EQ(info.family(), QStringLiteral("Inter"));
        EXPECT_EQ(info.weight(), entry.faceWeight);
    }
}

TEST_F(TextFontTest, sizesAreInPixels)
{
    for (const qreal size : {9.0, 12.0, 13.0, 32.0}) {
        SCOPED_TRACE(size);
        EXPECT_EQ(QFontInfo(textFont(size, QFont::Normal)).pixelSize(), int(size));
    }
    EXPECT_NEAR(textFont(12.16, QFont::DemiBold).pointSizeF() * 96 / 72, 12.16, 1e-6);
}

TEST(DisplayFontTest, isDrawnAtMediumWeightByTheFirstFaceThatHasOne)
{
    // The display face, else the system font, else (a system face without a medium weight, such
    // as DejaVu Sans) the text face's medium.
    const QFont font = displayFont(20);
    const QFontInfo info(font);
    EXPECT_EQ(info.pixelSize(), 20);
    EXPECT_EQ(font.weight(), QFont::Medium);
    const QString systemFamily = QFontInfo(QFontDatabase::systemFont(QFontDatabase::GeneralFont)).family();
    bool systemHasMedium = false;
    for (const QString& style : QFontDatabase::styles(systemFamily))
        systemHasMedium = systemHasMedium || QFontDatabase::weight(systemFamily, style) == QFont::Medium;
    if (QFontDatabase::hasFamily(QStringLiteral("Google Sans Flex"))) {
        EXPECT_EQ(info.family(), QStringLiteral("Google Sans Flex"));
    } else if (systemHasMedium) {
        EXPECT_EQ(info.family(), systemFamily);
    } else if (QFontDatabase::hasFamily(QStringLiteral("Inter"))) {
        EXPECT_EQ(info.family(), QStringLiteral("Inter"));
    }
    // The face that draws the titles has the weight itself; merged fonts would only echo the request.
    QFont unmerged = font;
    unmerged.setStyleStrategy(QFont::NoFontMerging);
    if (systemHasMedium || QFontDatabase::hasFamily(QStringLiteral("Inter"))) {
        EXPECT_EQ(QFontInfo(unmerged).weight(), QFont::Medium) << info.family().toStdString();
    }
}

TEST(MonospacedFontTest, isFixedPitchAtTheRequestedWeight)
{
    const QFont font = monospacedFont(12, QFont::Medium);
    EXPECT_TRUE(QFontInfo(font).fixedPitch());
    EXPECT_EQ(font.weight(), QFont::Medium);
    EXPECT_EQ(QFontInfo(font).pixelSize(), 12);
}

} // namespace
} // namespace tarvelock
