/*
 * Drives a switch in a shown window with simulated mouse and keyboard input and checks both its
 * state and its clicked signal. The signal is expected for turns made by the user, not for values
 * set by code or for input to a disabled switch.
 */
#include "TarvelockApp/Views/Toggle.h"

#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace tarvelock {
namespace {

struct ToggleTest : testing::Test {
    QWidget window;
    // The window owns both switches. Qt chains focus in the order of creation, so Tab leads from
    // first to toggle.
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
    QSignalSpy clicks(toggle, &Toggle::clicked);
    toggle->setChecked(true);
    EXPECT_TRUE(toggle->isChecked());
    EXPECT_EQ(clicks.count(), 0);

    // The switch is on at this point, so the click must turn it off and the signal must carry the
    // new value, false.
    QTest::mouseClick(toggle, Qt::LeftButton);
    ASSERT_EQ(clicks.count(), 1);
    EXPECT_FALSE(clicks.at(0).at(0).toBool());
    EXPECT_FALSE(toggle->isChecked());
}

TEST_F(ToggleTest, TabReachesItAndSpaceTurnsIt)
{
    // Focus is put on the neighbour so that a single Tab has to land on the switch under test.
    first->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(first, Qt::Key_Tab);
    ASSERT_TRUE(toggle->hasFocus());

    QSignalSpy clicks(toggle, &Toggle::clicked);
    QTest::keyClick(toggle, Qt::Key_Space);
    ASSERT_EQ(clicks.count(), 1);
    EXPECT_TRUE(clicks.at(0).at(0).toBool());
    EXPECT_TRUE(toggle->isChecked());
}

TEST_F(ToggleTest, ADisabledSwitchCannotBeTurned)
{
    toggle->setEnabled(false);
    QSignalSpy clicks(toggle, &Toggle::clicked);
    QTest::mouseClick(toggle, Qt::LeftButton);
    QTest::keyClick(toggle, Qt::Key_Space);
    EXPECT_EQ(clicks.count(), 0);
    EXPECT_FALSE(toggle->isChecked());
}

} // namespace
} // namespace tarvelock
