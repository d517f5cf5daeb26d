#include "TarvelockApp/Shell/DropDownWindow.h"
#include "tests/support/WaitUntil.h"

#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <QWindow>

#include <gtest/gtest.h>

using namespace tarvelock;
using tarvelock::test::waitUntil;

namespace {

// What an X tool prints, or nothing when it failed. It is waited for directly, since the
// conditions that the event loop checks run it.
QString x11Tool(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(10000) || process.exitCode() != 0)
        return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The panel as the window manager of the test's display treats it: a find in a fixed-size panel.
class DropDownWindowManagerTest : public testing::Test {
protected:
    DropDownWindowManagerTest()
        : window([this] {
            auto* content = new QWidget;
            content->setFixedSize(320, 200);
            find = new QLineEdit(content);
            button = new QPushButton(QStringLiteral("Press"), content);
            button->setGeometry(100, 100, 120, 40);
            QObject::connect(button, &QPushButton::clicked, [this] { ++presses; });
            return content;
        })
    {
    }

    bool opened(const QRect& anchor)
    {
        window.open(anchor);
        return QTest::qWaitForWindowExposed(&window);
    }

    QString windowId() const { return QString::number(window.winId()); }

    DropDownWindow window;
    QLineEdit* find = nullptr;
    QPushButton* button = nullptr;
    int presses = 0;
};

TEST_F(DropDownWindowManagerTest, TheWindowManagerNeitherFramesMovesNorListsThePanel)
{
    const QRect screen = window.screen()->availableGeometry();
    const QRect anchor(screen.right() - 30, screen.bottom() - 20, 24, 20);
    ASSERT_TRUE(opened(anchor));
    const QPoint wanted = DropDownWindow::placement(QSize(320, 200), anchor, {}, screen);
    // Where the panel asked to be, to the pixel, as the X server has it: no frame moved it.
    QString geometry;
    EXPECT_TRUE(waitUntil([&] {
        geometry = x11Tool(QStringLiteral("xdotool"), {QStringLiteral("getwindowgeometry"), windowId()});
        return geometry.contains(QStringLiteral("Position: %1,%2 ").arg(wanted.x()).arg(wanted.y()));
    })) << geometry.toStdString();
    EXPECT_TRUE(window.windowHandle()->frameMargins().isNull());
    // No taskbar learns of it: the window manager does not manage it at all.
    const QString managed =
        x11Tool(QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("_NET_CLIENT_LIST")});
    EXPECT_FALSE(managed.contains(QStringLiteral("0x%1").arg(window.winId(), 0, 16)))
        << managed.toStdString();
    const QString state = x11Tool(QStringLiteral("xwininfo"), {QStringLiteral("-id"), windowId()});
    EXPECT_TRUE(state.contains(QStringLiteral("Override Redirect State: yes"))) << state.toStdString();
    // Nor is it said to belong to a window no window manager knows, which GNOME's complains of.
    const QString transient = x11Tool(
        QStringLiteral("xprop"), {QStringLiteral("-id"), windowId(), QStringLiteral("WM_TRANSIENT_FOR")});
    EXPECT_TRUE(transient.contains(QStringLiteral("not found"))) << transient.toStdString();
    window.hide();
}

TEST_F(DropDownWindowManagerTest, ThePanelTakesTheKeysAndAClickElsewhereClosesIt)
{
    ASSERT_TRUE(opened(QRect(600, 0, 24, 24)));
    // The panel has the keyboard without a click into it, and typed keys reach the find, which
    // the panel focuses.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    find->setFocus();
    EXPECT_TRUE(waitUntil([&] {
        if (find->text().isEmpty())
            x11Tool(QStringLiteral("xdotool"), {QStringLiteral("type"), QStringLiteral("a")});
        return !find->text().isEmpty();
    })) << find->text().toStdString();
    // A click inside reaches what it lands on, while the panel holds the pointer.
    const QPoint inside = button->mapToGlobal(button->rect().center());
    x11Tool(QStringLiteral("xdotool"),
            {QStringLiteral("mousemove"), QString::number(inside.x()), QString::number(inside.y()),
             QStringLiteral("click"), QStringLiteral("1")});
    EXPECT_TRUE(waitUntil([&] { return presses == 1; }));
    EXPECT_TRUE(window.isVisible());
    // A click on the bare desktop, far from the panel, which no window manager takes the focus
    // for in every desktop.
    x11Tool(QStringLiteral("xdotool"), {QStringLiteral("mousemove"), QStringLiteral("20"),
                                        QStringLiteral("700"), QStringLiteral("click"), QStringLiteral("1")});
    EXPECT_TRUE(waitUntil([&] { return !window.isVisible(); }));
}

} // namespace
