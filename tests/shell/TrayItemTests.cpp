#include "TarvelockApp/Shell/DropDownWindow.h"
#include "TarvelockApp/Shell/MenuBarIcon.h"
#include "TarvelockApp/Shell/TrayItem.h"
#include "tests/panel-views/PanelHarness.h"
#include "tests/support/WaitUntil.h"

#include "platform/fake/FakeStatusNotifierItem.h"
#include "platform/linux/DBusStatusNotifierItem.h"
#include "platform/linux/StatusNotifierTypes.h"
#include "tests/platform/StatusNotifierHost.h"

#include <QGuiApplication>
#include <QScreen>

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>

using namespace tarvelock;
using tarvelock::test::PanelHarness;
using tarvelock::test::StatusNotifierHost;
using tarvelock::test::waitUntil;

namespace {

// The tray item as a status-area host sees it, over a model of fakes.
class StatusTrayItemTest : public testing::Test {
protected:
    StatusTrayItemTest()
        : panel([] {
            auto* content = new QWidget;
            // The expected panel positions below are worked out from this width and height, so a
            // change here must be carried over to them.
            content->setFixedSize(320, 200);
            return content;
        })
        , tray(harness.model(), panel, {[this] { ++settingsOpened; }, [this] { ++quits; }}, &item)
    {
        QObject::connect(&tray, &TrayItem::shown, [this] { ++shown; });
    }

    // Flattens the host's menu into one list, with a dash for each separator, so that order,
    // wording and grouping are compared at once.
    QStringList labels() const
    {
        QStringList out;
        for (const auto& entry : item.menu)
            out.append(entry.separator ? QStringLiteral("-") : entry.label);
        return out;
    }

    PanelHarness harness;
    FakeStatusNotifierItem item;
    DropDownWindow panel;
    int settingsOpened = 0;
    int quits = 0;
    int shown = 0;
    // Declared last because it is built from the members above and its callbacks write to the
    // counters. It is also destroyed first, while all of them still exist.
    TrayItem tray;
};

// The pixel at a point of the drawing's 18-point space.
QRgb pixelAt(const StatusNotifierItem::Pixmap& pixmap, QPointF point)
{
    // Points are scaled to the pixmap and cut down to whole pixels: at width 36 the scale is 2, so
    // (2.2, 13.2) becomes column 4 of row 26, index 26 * 36 + 4 = 940.
    const qreal scale = pixmap.width / MenuBarIcon::size;
    return pixmap.argb[int(point.y() * scale) * pixmap.width + int(point.x() * scale)];
}

// Inside the lower dot, off the lane: the opacity of the status alone.
const QPointF insideDot(2.2, 13.2);

TEST_F(StatusTrayItemTest, TheItemFollowsTheTunnelAndItsMenuTheModel)
{
    tray.show();
    EXPECT_EQ(item.shows, 1);
    struct Case {
        const char* name;
        std::function<bool()> reach;
        QString title;
        QStringList menu;
    };
    const Case cases[] = {
        {"signed out",
         [] { return true; },
         QStringLiteral("Tarvelock"),
         {QStringLiteral("Show Tarvelock"), QStringLiteral("Sign in…"), QStringLiteral("-"),
          QStringLiteral("Settings…"), QStringLiteral("Quit")}},
        // Nothing to sign in to while the store may still hold the device.
        {"signed in, in a store that cannot be read",
         [this] {
             harness.storeDevice();
             harness.keychain->copyStatus =
                 Keychain::Status{-25308, QStringLiteral("The secret store is locked.")};
             return harness.start(VPNStatus::connected);
         },
         QStringLiteral("Tarvelock, connected"),
         {QStringLiteral("Show Tarvelock"), QStringLiteral("-"), QStringLiteral("Settings…"),
          QStringLiteral("Quit")}},
        {"signed in, connected",
         [this] {
             harness.keychain->copyStatus.reset();
             harness.model().retryLockedKeychain();
             return harness.model().device().has_value();
         },
         QStringLiteral("Tarvelock, connected"),
         {QStringLiteral("Show Tarvelock"), QStringLiteral("Disconnect"), QStringLiteral("-"),
          QStringLiteral("Settings…"), QStringLiteral("Quit")}},
        {"signed in, disconnected",
         [this] { return harness.setStatus(VPNStatus::disconnected); },
         QStringLiteral("Tarvelock"),
         {QStringLiteral("Show Tarvelock"), QStringLiteral("Connect"), QStringLiteral("-"),
          QStringLiteral("Settings…"), QStringLiteral("Quit")}},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        ASSERT_TRUE(row.reach());
        EXPECT_EQ(item.look.title, row.title);
        EXPECT_EQ(item.look.toolTip, row.title);
        EXPECT_EQ(labels(), row.menu);
        EXPECT_TRUE(
            std::all_of(item.menu.begin(), item.menu.end(), [](const auto& entry) { return entry.enabled; }));
        // The icon is full only while connected.
        ASSERT_FALSE(item.look.icon.isEmpty());
        const bool connected = row.title == TrayItem::connectedName();
        EXPECT_NEAR(qAlpha(pixelAt(item.look.icon.last(), insideDot)), connected ? 255 : 115, 6);
    }
}

TEST_F(StatusTrayItemTest, TheHostsClicksDropThePanelFromWhereTheyWere)
{
    tray.show();
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    struct Case {
        const char* name;
        QPoint at;
        QPoint topLeft;
    };
    const Case cases[] = {
        {"top right: under the click, against the right edge",
         {screen.right() - 10, screen.top() + 5},
         {screen.right() + 1 - 320, screen.top() + 10}},
        {"bottom left: above the click, against the left edge",
         {screen.left() + 3, screen.bottom() - 2},
         {screen.left(), screen.bottom() - 2 - 4 - 200}},
        {"off the screen: kept on it", {-500, 9000}, {screen.left(), screen.bottom() + 1 - 200}},
        // Nothing overflows on the way, which the sanitizer build would stop at.
        {"the largest point", {INT_MAX, INT_MAX}, {screen.right() + 1 - 320, screen.bottom() + 1 - 200}},
        {"the smallest point", {INT_MIN, INT_MIN}, {screen.left(), screen.top()}},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        item.handlers.activate(row.at);
        ASSERT_TRUE(panel.isVisible());
        EXPECT_EQ(panel.pos(), row.topLeft);
        // A second click closes it.
        item.handlers.activate(row.at);
        EXPECT_FALSE(panel.isVisible());
    }
    item.handlers.secondaryActivate({screen.left() + 100, screen.top()});
    EXPECT_TRUE(panel.isVisible());
    item.handlers.secondaryActivate({screen.left() + 100, screen.top()});
    EXPECT_TRUE(panel.isVisible());
    // A second client asks for the panel: it drops from where the host last said.
    panel.hide();
    tray.openPanel();
    EXPECT_EQ(panel.pos(), QPoint(screen.left(), screen.top() + 5));
}

TEST_F(StatusTrayItemTest, TheHostsReadOfTheIconCountsAsShownOnceItIsAnswered)
{
    tray.show();
    item.registerWithWatcher();
    item.readIcon();
    // The read is still being answered: whatever hears of the icon waits until the loop is free.
    EXPECT_EQ(shown, 0);
    ASSERT_TRUE(waitUntil([this] { return shown == 1; }));
    // Further reads, and a watcher that restarts and takes the item again: shown once.
    item.readIcon();
    item.registerWithWatcher();
    QCoreApplication::processEvents();
    EXPECT_EQ(shown, 1);
}

TEST_F(StatusTrayItemTest, MenuEntriesRunTheirActionsAndRegistrationCountsAsShown)
{
    tray.show();
    EXPECT_EQ(shown, 0);
    // A host that never reads the icon: the registration counts, after a short wait.
    item.registerWithWatcher();
    EXPECT_EQ(shown, 0);
    ASSERT_TRUE(waitUntil([this] { return shown == 1; }));
    // A watcher that restarts takes the item again; the icon was shown once.
    item.registerWithWatcher();
    EXPECT_EQ(shown, 1);

    item.handlers.menuTriggered(TrayItem::settingsEntry);
    EXPECT_EQ(settingsOpened, 1);
    item.handlers.menuTriggered(TrayItem::quitEntry);
    EXPECT_EQ(quits, 1);
    item.handlers.menuTriggered(TrayItem::showPanelEntry);
    EXPECT_TRUE(panel.isVisible());
    // Connect is not on the menu while signed out, so a stale click on it does nothing.
    item.handlers.menuTriggered(TrayItem::connectEntry);
    EXPECT_EQ(harness.model().signIn().kind(), SignIn::Case::idle);
    item.handlers.menuTriggered(TrayItem::signInEntry);
    EXPECT_NE(harness.model().signIn().kind(), SignIn::Case::idle);
}

// The item on the bus under a host's own watcher: the watcher taking it is what counts as shown,
// and so what starts the client's launch work, whatever the reply to the registration names.
TEST(StatusTrayItemOnTheBusTest, TheHostsWatcherTakingTheItemCountsAsShown)
{
    registerStatusNotifierTypes();
    StatusNotifierHost host;
    ASSERT_TRUE(host.claimed());
    PanelHarness harness;
    DropDownWindow panel([] { return new QWidget; });
    DBusStatusNotifierItem item;
    TrayItem tray(harness.model(), panel, {[] {}, [] {}}, &item);
    int shown = 0;
    QObject::connect(&tray, &TrayItem::shown, [&] { ++shown; });

    tray.show();
    ASSERT_TRUE(host.waitForItems(1));
    EXPECT_TRUE(waitUntil([&] { return shown == 1; }));
    EXPECT_EQ(host.items().size(), 1);
}

TEST(MenuBarIconTest, HostsGetEverySizeTheyAskForAtBothOpacities)
{
    struct Case {
        qreal ratio;
        QList<int> sizes;
    };
    const Case cases[] = {
        {1, {16, 18, 22, 24, 32, 48}},
        {2, {16, 18, 22, 24, 32, 36, 48}},
        {1.25, {16, 18, 22, 23, 24, 32, 48}},
    };
    const QColor ink(0x20, 0x40, 0x60);
    for (const auto& row : cases) {
        SCOPED_TRACE(row.ratio);
        for (const bool connected : {true, false}) {
            const auto pixmaps = MenuBarIcon::hostPixmaps(connected, ink, row.ratio);
            QList<int> sizes;
            for (const auto& pixmap : pixmaps) {
                EXPECT_EQ(pixmap.width, pixmap.height);
                ASSERT_EQ(pixmap.argb.size(), pixmap.width * pixmap.height);
                sizes.append(pixmap.width);
                // Drawn to the size and flipped: the lower dot is there, the upper left is empty.
                EXPECT_GT(qAlpha(pixelAt(pixmap, {4, 14})), 50) << pixmap.width;
                EXPECT_EQ(qAlpha(pixelAt(pixmap, {3, 3})), 0) << pixmap.width;
                if (pixmap.width < 32)
                    continue;
                // Straight alpha: inside the dot, the ink's own colour at the status's opacity.
                const QRgb dot = pixelAt(pixmap, insideDot);
                EXPECT_NEAR(qAlpha(dot), connected ? 255 : 115, 8) << pixmap.width;
                EXPECT_NEAR(qRed(dot), ink.red(), 3) << pixmap.width;
                EXPECT_NEAR(qBlue(dot), ink.blue(), 3) << pixmap.width;
                // Where the lane runs into the dot the drawing is faded once, as in the dot.
                EXPECT_NEAR(qAlpha(pixelAt(pixmap, {5.6, 13.6})), qAlpha(dot), 8) << pixmap.width;
            }
            EXPECT_EQ(sizes, row.sizes);
        }
    }
}

TEST(MenuBarIconTest, ARingedIconKeepsItsInkInsideAndItsRingAround)
{
    // For hosts that draw the icon as it is: white ringed in black, legible on any panel.
    const auto pixmaps = MenuBarIcon::hostPixmaps(true, Qt::white, 1, QColor(Qt::black));
    const auto& large = pixmaps.last();
    ASSERT_EQ(large.width, 48);
    const QRgb inside = pixelAt(large, insideDot);
    EXPECT_GT(qRed(inside), 240);
    EXPECT_EQ(qAlpha(inside), 255);
    // Just beyond the lower dot's edge, away from the lane: the ring.
    const QRgb ring = pixelAt(large, {1.4 - MenuBarIcon::edgeWidth / 2, 14});
    EXPECT_LT(qRed(ring), 40);
    EXPECT_GT(qAlpha(ring), 200);
    // Farther out, nothing.
    EXPECT_EQ(qAlpha(pixelAt(large, {3, 3})), 0);
}

TEST(MenuBarIconTest, TheInkStandsOutOnTheTraysBackground)
{
    struct Case {
        const char* name;
        QColor background;
        QColor preferred;
        QColor ink;
    };
    const Case cases[] = {
        {"dark text on a light panel stays", QColor(0xf6, 0xf5, 0xf4), QColor(0x20, 0x20, 0x20),
         QColor(0x20, 0x20, 0x20)},
        {"dark text on a black panel turns white", Qt::black, QColor(0x20, 0x20, 0x20), Qt::white},
        {"dark text on tint2's grey turns white", QColor(0x33, 0x33, 0x33), Qt::black, Qt::white},
        {"light text on a white panel turns black", Qt::white, QColor(0xee, 0xee, 0xee), Qt::black},
        {"light text on a dark panel stays", QColor(0x31, 0x36, 0x3b), QColor(0xfc, 0xfc, 0xfc),
         QColor(0xfc, 0xfc, 0xfc)},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        const QColor ink = MenuBarIcon::legibleInk(row.background, row.preferred);
        EXPECT_EQ(ink, row.ink);
        EXPECT_GE(MenuBarIcon::contrast(ink, row.background), 3.0);
    }
}

} // namespace
