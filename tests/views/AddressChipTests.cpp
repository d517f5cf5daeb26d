#include "tests/views/ViewTestSupport.h"

#include "TarvelockApp/Style/Fonts.h"
#include "TarvelockApp/Views/AddressChip.h"

#include "platform/fake/FakePasteboard.h"

#include <QFontMetricsF>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <cmath>

namespace tarvelock {
namespace {

const QString address = QStringLiteral("100.64.0.7");

class AddressChipTest : public testing::Test {
protected:
    AddressChipTest() { chip.setAddress(address); }

    void click() { QTest::mouseClick(&chip, Qt::LeftButton, {}, chip.rect().center()); }

    FakePasteboard pasteboard;
    AddressChip chip{pasteboard};
};

TEST_F(AddressChipTest, isAtLeast76PlusTenEachSideWideAndExactly26High)
{
    const QFontMetricsF mono(monospacedFont(12));
    for (const auto* text :
         {"", "100.64.0.7", "100.100.100.100", "fd7a:115c:a1e0:ab12:4843:cd96:6258:b240"}) {
        SCOPED_TRACE(text);
        chip.setAddress(QString::fromLatin1(text));
        const QSize size = chip.sizeHint();
        EXPECT_EQ(size.height(), 26);
        EXPECT_EQ(
            size.width(),
            int(std::ceil(std::max<qreal>(76, mono.horizontalAdvance(QString::fromLatin1(text))) + 20)));
        EXPECT_GE(size.width(), 96);
    }
    chip.setAddress(address);
    click();
    EXPECT_EQ(chip.sizeHint().height(), 26);
    EXPECT_GE(chip.sizeHint().width(), 96);
}

TEST_F(AddressChipTest, aClickCopiesTheAddressAndShowsCopiedFor1200Milliseconds)
{
    EXPECT_EQ(chip.toolTip(), QStringLiteral("Copy this Mac's Device address"));
    EXPECT_EQ(chip.accessibleName(), QStringLiteral("Device address 100.64.0.7, copy"));
    EXPECT_FALSE(chip.isCopied());

    // "Copied" shows for 1.2 s: still there at 1.1 s, gone by 1.3 s. Precise timers fire in the
    // order they fall due, so a look started before the click at 1.1 s comes before a reset due
    // at 1.2 s and one started after it at 1.3 s comes after, however slow the machine is.
    QObject guard;
    bool copiedAt1100 = false;
    bool copiedBy1300 = true;
    bool due = false;
    QTimer::singleShot(1100, Qt::PreciseTimer, &guard, [&] { copiedAt1100 = chip.isCopied(); });
    click();
    QTimer::singleShot(1300, Qt::PreciseTimer, &guard, [&] {
        copiedBy1300 = chip.isCopied();
        due = true;
    });
    EXPECT_EQ(pasteboard.copies, QStringList{address});
    EXPECT_TRUE(chip.isCopied());
    EXPECT_EQ(chip.accessibleName(), QStringLiteral("Copied"));

    ASSERT_TRUE(test::waitFor([&] { return due; }, 5000));
    EXPECT_TRUE(copiedAt1100);
    EXPECT_FALSE(copiedBy1300);
    EXPECT_FALSE(chip.isCopied());
    EXPECT_EQ(chip.accessibleName(), QStringLiteral("Device address 100.64.0.7, copy"));
    EXPECT_EQ(chip.address(), address);
}

TEST_F(AddressChipTest, eachClickHasItsOwnResetAndTheEarliestWins)
{
    // Each look below is a precise timer started next to a click; timers fire in the order they
    // fall due, so each look lands on the side of a reset it is meant to, however slow the machine.
    QObject guard;
    const auto lookAfter = [&](int milliseconds, bool& copied, bool& looked) {
        QTimer::singleShot(milliseconds, Qt::PreciseTimer, &guard, [&] {
            copied = chip.isCopied();
            looked = true;
        });
    };
    bool copiedBeforeFirstReset = false;
    bool lookedBeforeFirstReset = false;
    lookAfter(1100, copiedBeforeFirstReset, lookedBeforeFirstReset);
    click();
    test::runEventLoop(600);
    click();
    EXPECT_EQ(pasteboard.copies.size(), 2);
    EXPECT_TRUE(chip.isCopied());

    // The first click's reset shows the address again; the second click's wait has not ended.
    bool secondWaitOver = false;
    QTimer::singleShot(1100, Qt::PreciseTimer, &guard, [&] { secondWaitOver = true; });
    ASSERT_TRUE(test::waitFor([&] { return !chip.isCopied(); }, 5000));
    EXPECT_TRUE(lookedBeforeFirstReset);
    EXPECT_TRUE(copiedBeforeFirstReset);
    EXPECT_FALSE(secondWaitOver);

    // A click after it starts over, and the second click's late reset ends that one early.
    click();
    EXPECT_TRUE(chip.isCopied());
    bool copiedLate = true;
    bool lookedLate = false;
    lookAfter(1100, copiedLate, lookedLate);
    ASSERT_TRUE(test::waitFor([&] { return lookedLate; }, 5000));
    EXPECT_FALSE(copiedLate);
}

// An address wider than the chip is given loses its middle, not its ends: the drawn text stays
// inside the padding, the tooltip carries the whole address, and a click copies all of it.
TEST_F(AddressChipTest, aLongAddressInANarrowChipIsElidedInTheMiddle)
{
    const QString longAddress = QStringLiteral("fd7a:115c:a1e0:ab12:4843:cd96:6258:b240");
    chip.setAddress(longAddress);
    chip.resize(150, 26);
    const QImage image = test::render(chip);
    // Only the text is ink-dark; the wash of the capsule is faint.
    int left = image.width();
    int right = -1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (test::pixel(image, x, y).alpha() > 128) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
    const qreal scale = image.devicePixelRatio();
    ASSERT_GE(right, left);
    EXPECT_GT(left, 10 * scale);
    EXPECT_LT(right, image.width() - 10 * scale);
    EXPECT_TRUE(chip.toolTip().startsWith(longAddress + QLatin1Char('\n')));
    EXPECT_TRUE(chip.toolTip().endsWith(QStringLiteral("Copy this Mac's Device address")));
    click();
    EXPECT_EQ(pasteboard.copies, QStringList{longAddress});

    // Given room, the whole address shows and the tooltip is the hint alone.
    chip.setAddress(longAddress);
    chip.resize(chip.sizeHint());
    EXPECT_EQ(chip.toolTip(), QStringLiteral("Copy this Mac's Device address"));
}

TEST_F(AddressChipTest, onlyTheCapsuleIsTheHitArea)
{
    chip.resize(chip.sizeHint());
    // A null point would mean the centre to QTest: the corners are one pixel in.
    QTest::mouseClick(&chip, Qt::LeftButton, {}, QPoint(1, 1));
    QTest::mouseClick(&chip, Qt::LeftButton, {}, QPoint(chip.width() - 2, 1));
    EXPECT_TRUE(pasteboard.copies.isEmpty());
    QTest::mouseClick(&chip, Qt::LeftButton, {}, QPoint(3, chip.height() / 2));
    EXPECT_EQ(pasteboard.copies.size(), 1);
}

TEST_F(AddressChipTest, aChipDestroyedWhileCopiedLeavesNoResetBehind)
{
    auto* doomed = new AddressChip(pasteboard);
    doomed->setAddress(address);
    QTest::mouseClick(doomed, Qt::LeftButton, {}, doomed->rect().center());
    delete doomed;
    test::runEventLoop(1300);
    EXPECT_EQ(pasteboard.copies.size(), 1);
}

} // namespace
} // namespace tarvelock
