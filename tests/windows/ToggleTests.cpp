/*
 * Drives a Toggle in a shown window with simulated mouse and key input, and compares its checked
 * state with the clicked signals a spy collects. One test instead renders the switch to an image
 * and reads single pixels beside its track. Every test starts from a fresh window with two
 * switches that are off.
 */
#include "TarvelockApp/Views/Toggle.h"

#include "TarvelockApp/Style/Colors.h"

#include <QImage>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <algorithm>

namespace tarvelock {
namespace {

struct ToggleTest : testing::Test {
    QWidget window;
    // The window owns both switches and deletes them. Tab follows the order of creation, so this
    // one must be created before the switch under test.
    Toggle* first = new Toggle(&window);
    Toggle* toggle = new Toggle(&window);

    void SetUp() override
    {
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(first);
        layout->addWidget(toggle);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }
};

TEST_F(ToggleTest, UserTurnsAreReportedAndShownValuesAreNot)
{
    // The spy must exist before setChecked, or a signal wrongly sent by it would go unseen.
    QSignalSpy clicks(toggle, &Toggle::clicked);
    toggle->setChecked(true);
    EXPECT_TRUE(toggle->isChecked());
    EXPECT_EQ(clicks.count(), 0);

    QTest::mouseClick(toggle, Qt::LeftButton);
    ASSERT_EQ(clicks.count(), 1);
    EXPECT_FALSE(clicks.at(0).at(0).toBool());
    EXPECT_FALSE(toggle->isChecked());
}

TEST_F(ToggleTest, TabReachesItAndSpaceTurnsIt)
{
    first->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(first, Qt::Key_Tab);
    ASSERT_TRUE(toggle->hasFocus());

    // Created once the focus has moved, so it counts the Space key alone.
    QSignalSpy clicks(toggle, &Toggle::clicked);
    QTest::keyClick(toggle, Qt::Key_Space);
    ASSERT_EQ(clicks.count(), 1);
    EXPECT_TRUE(clicks.at(0).at(0).toBool());
    EXPECT_TRUE(toggle->isChecked());
}

// The keyboard's focus ring on a switch that is on stays apart from the accent track: a line of
// the background lies between them.
TEST_F(ToggleTest, TheFocusRingStandsOffAnOnTrack)
{
    toggle->setChecked(true);
    first->setFocus(Qt::OtherFocusReason);
    // Focus arrives by a real Tab key, which gives it a keyboard reason.
    QTest::keyClick(first, Qt::Key_Tab);
    ASSERT_TRUE(toggle->hasFocus());
    QImage image(toggle->size(), QImage::Format_ARGB32);
    image.fill(Qt::white);
    toggle->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    const QColor accent = Colors::accent.current();
    QRectF trackArea(QPointF(0, 0), QSizeF(Toggle::trackSize));
    trackArea.moveCenter(QRectF(toggle->rect()).center());
    // For example, a 36x20 track in a 60x40 widget starts at 12,10, so right() is 47, the last
    // pixel inside, and 48 is the first outside.
    const QRect track = trackArea.toRect();
    const int middle = track.center().y();
    // Just outside the track's right end: the background; two further out: the ring.
    const QColor gap = image.pixelColor(track.right() + 1, middle);
    EXPECT_GE(std::min({gap.red(), gap.green(), gap.blue()}), 235) << gap.name().toStdString();
    const QColor ring = image.pixelColor(track.right() + 2, middle);
    EXPECT_LE(std::abs(ring.blue() - accent.blue()) + std::abs(ring.red() - accent.red()), 40);
}

TEST_F(ToggleTest, ADisabledSwitchCannotBeTurned)
{
    toggle->setEnabled(false);
    QSignalSpy clicks(toggle, &Toggle::clicked);
    QTest::mouseClick(toggle, Qt::LeftButton);
    QTest::keyClick(toggle, Qt::Key_Space);
    // The count matters here: a click and a Space that both worked would cancel out and leave the
    // switch off.
    EXPECT_EQ(clicks.count(), 0);
    EXPECT_FALSE(toggle->isChecked());
}

} // namespace
} // namespace tarvelock
