/*
 * Checks the geometry of the placeholder rows and the pulse that runs while they are shown. The
 * geometry comes from the static SkeletonRows::rows, so it needs no widget; the pulse is watched
 * on a shown one as the event loop runs.
 */
#include "tests/views/ViewTestSupport.h"

#include "TarvelockApp/Views/SkeletonRows.h"

#include <gtest/gtest.h>

namespace tarvelock {
namespace {

TEST(SkeletonRowsTest, threeRowsWithBarsOf90_110And130)
{
    const auto rows = SkeletonRows::rows(320);
    // The loop indexes `widths` by row, so a fourth row must not get that far.
    ASSERT_EQ(rows.size(), 3u);
    const qreal widths[] = {90, 110, 130};
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(rows[i].dot.size(), QSizeF(7, 7));
        EXPECT_EQ(rows[i].bar.size(), QSizeF(widths[i], 10));
        EXPECT_EQ(rows[i].trailingBar.size(), QSizeF(90, 10));
        EXPECT_EQ(rows[i].trailingBar.right(), 320);
        EXPECT_EQ(rows[i].dot.center().y(), rows[i].bar.center().y());
        if (i > 0) {
            EXPECT_EQ(rows[i].bar.top() - rows[i - 1].bar.bottom(), 14);
        }
    }
    // Too narrow a width never lets the trailing bar run into the leading one.
    for (const auto& row : SkeletonRows::rows(0))
        EXPECT_GT(row.trailingBar.left(), row.bar.right());

    SkeletonRows view;
    EXPECT_EQ(view.accessibleName(), QStringLiteral("Connecting"));
    // Three bars of 10 and two gaps of 14 make 58.
    EXPECT_EQ(view.sizeHint().height(), 58);
}

TEST(SkeletonRowsTest, pulsesBetweenFullAndHalfOpacityWhileShown)
{
    SkeletonRows view;
    EXPECT_FALSE(view.isPulsing());
    view.resize(300, 58);
    view.show();
    EXPECT_TRUE(view.isPulsing());
    EXPECT_EQ(view.opacity(), 1);
    // The pulse starts at full opacity, so the low end is awaited first and the way back up after
    // it.
    ASSERT_TRUE(test::waitFor([&] { return view.opacity() < 0.55; }, 3000));
    EXPECT_GE(view.opacity(), 0.5);
    ASSERT_TRUE(test::waitFor([&] { return view.opacity() > 0.95; }, 3000));

    view.hide();
    EXPECT_FALSE(view.isPulsing());
    EXPECT_EQ(view.opacity(), 1);
    ASSERT_TRUE(test::waitFor([&] { return view.opacity() == 1; }, 10));
    // Hiding stopped the pulse and reset the opacity, so a second showing starts again from full.
    view.show();
    EXPECT_TRUE(view.isPulsing());
    EXPECT_EQ(view.opacity(), 1);
}

} // namespace
} // namespace tarvelock
