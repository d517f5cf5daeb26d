/*
 * Checks that a section label tells an empty detail from an absent one, and where it draws the
 * detail.
 */
#include "tests/views/ViewTestSupport.h"

#include "TarvelockApp/Views/SectionLabel.h"

#include <gtest/gtest.h>

namespace tarvelock {
namespace {

TEST(SectionLabelTest, anEmptyDetailIsStillShownAndOnlyAnAbsentOneIsLeftOut)
{
    // A null QString still fills the optional, so this label has a detail and takes more width
    // than the one given nullopt.
    SectionLabel withEmpty(QStringLiteral("Services"), QString());
    SectionLabel without(QStringLiteral("Services"), std::nullopt);
    EXPECT_TRUE(withEmpty.detail().has_value());
    EXPECT_GT(withEmpty.sizeHint().width(), without.sizeHint().width());
    withEmpty.setDetail(std::nullopt);
    EXPECT_EQ(withEmpty.sizeHint(), without.sizeHint());
}

TEST(SectionLabelTest, theDetailSitsAtTheTrailingEdge)
{
    SectionLabel label(QStringLiteral("Devices"), QStringLiteral("12"));
    label.resize(300, label.sizeHint().height());
    const QImage image = test::render(label);
    // Looks for a clearly drawn pixel in the columns from `from` up to but not including `to`;
    // faint edge pixels do not count.
    auto inked = [&](int from, int to) {
        for (int x = from; x < to; ++x)
            for (int y = 0; y < image.height(); ++y)
                if (test::pixel(image, x, y).alpha() > 64)
                    return true;
        return false;
    };
    EXPECT_TRUE(inked(0, 20));
    EXPECT_FALSE(inked(120, 270));
    EXPECT_TRUE(inked(280, 300));
}

} // namespace
} // namespace tarvelock
