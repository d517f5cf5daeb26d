/*
 * Presses every button in a table twice, once with a simulated mouse click and once through its
 * accessibility interface, and expects both ways to leave the same result. A fresh window and
 * button are made for each press, so neither press sees the state the other left behind. The fake
 * URL opener is the one thing shared by all presses, and its total is checked at the end.
 */
#include "TarvelockApp/Style/AccessibleButton.h"
#include "TarvelockApp/Style/PillStyle.h"
#include "TarvelockApp/Views/LinkButton.h"
#include "TarvelockApp/Views/Toggle.h"

#include "platform/fake/FakeUrlOpener.h"

#include <QAccessible>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <functional>

namespace tarvelock {
namespace {

// What a press through an assistive tool did to a button, and what a click does.
struct Outcome {
    int clicks = 0;
    bool checked = false;
    // Lets one EXPECT_EQ compare the click count and the checked state together.
    bool operator==(const Outcome&) const = default;
};

TEST(AccessibleButtonTest, APressThroughAssistiveToolsIsAClick)
{
    // Comes before the first interface is asked for, so every query below runs with it in place.
    AccessibleButton::install();
    FakeUrlOpener opener;
    struct Case {
        const char* name;
        // A factory and not a button, because each row is built twice and each window deletes its
        // own button.
        std::function<QAbstractButton*()> make;
        QAccessible::Role role;
    };
    const Case cases[] = {
        {"a switch that is off", [] { return new Toggle; }, QAccessible::CheckBox},
        {"a switch that is on",
         [] {
             auto* toggle = new Toggle;
             toggle->setChecked(true);
             return toggle;
         },
         QAccessible::CheckBox},
        {"a pill", [] { return new PillButton(QStringLiteral("Quit"), PillStyle::Kind::secondary); },
         QAccessible::Button},
        {"a disabled pill",
         [] {
             auto* pill = new PillButton(QStringLiteral("Sign out"), PillStyle::Kind::secondary);
             pill->setEnabled(false);
             return pill;
         },
         QAccessible::Button},
        {"a link",
         [&] {
             return new LinkButton(QStringLiteral("Terms"), QUrl(QStringLiteral("https://panel.test/terms")),
                                   opener);
         },
         QAccessible::Link},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        // The layout makes the button a child of the stack window, so it dies on return; the
        // outcome is read out before that.
        const auto outcome = [&](const std::function<void(QAbstractButton&)>& press) {
            QWidget window;
            auto* button = row.make();
            (new QVBoxLayout(&window))->addWidget(button);
            window.show();
            EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
            QSignalSpy clicks(button, &QAbstractButton::clicked);
            press(*button);
            return Outcome{int(clicks.count()), button->isChecked()};
        };
        const auto clicked =
            outcome([](QAbstractButton& button) { QTest::mouseClick(&button, Qt::LeftButton); });
        // ASSERT needs a function returning void, which this lambda is. A failed one leaves only
        // the lambda, and the comparison below still runs.
        const auto pressed = outcome([&](QAbstractButton& button) {
            auto* accessible = QAccessible::queryAccessibleInterface(&button);
            ASSERT_NE(accessible, nullptr);
            EXPECT_EQ(accessible->role(), row.role);
            EXPECT_EQ(accessible->text(QAccessible::Name), button.text());
            EXPECT_EQ(accessible->state().checked, button.isChecked());
            auto* actions = accessible->actionInterface();
            ASSERT_NE(actions, nullptr);
            // A tool runs the first action a button offers; a disabled one offers none to press.
            const auto names = actions->actionNames();
            if (!button.isEnabled()) {
                EXPECT_FALSE(names.contains(QAccessibleActionInterface::pressAction()));
                // Pressed although it is not offered: a disabled button must ignore the action as
                // well as hide it.
                actions->doAction(QAccessibleActionInterface::pressAction());
                return;
            }
            ASSERT_FALSE(names.isEmpty());
            actions->doAction(names.first());
        });
        // A switch that starts off gives one click and checked both ways, one that starts on gives
        // one click and unchecked, and the disabled pill gives no click.
        EXPECT_EQ(pressed, clicked);
        EXPECT_EQ(pressed.clicks, row.name == std::string("a disabled pill") ? 0 : 1);
    }
    // The link row is pressed twice, by mouse and by action, and each press opens its page once.
    EXPECT_EQ(opener.opened.size(), 2);
}

} // namespace
} // namespace tarvelock
