#include "TarvelockApp/Shell/DropDownWindow.h"
#include "TarvelockApp/Shell/LaunchArguments.h"
#include "TarvelockApp/Shell/LaunchWork.h"
#include "TarvelockApp/Shell/MenuBarIcon.h"
#include "TarvelockApp/Shell/SingleInstance.h"
#include "tests/support/WaitUntil.h"

#include "TarvelockKit/Core/Error.h"

#include "platform/LoginItems.h"
#include "platform/fake/FakeUserDefaults.h"

#include <QFile>
#include <QImage>
#include <QLocalSocket>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>

using namespace tarvelock;

namespace {

// Launch arguments.

struct ArgumentsCase {
    const char* name;
    QStringList arguments;
    std::optional<LaunchArguments::Snapshot> snapshot;
    bool dark;
};

TEST(LaunchArgumentsTest, FirstSnapshotWithTwoFollowingArgumentsCounts)
{
    using S = LaunchArguments::Snapshot;
    const QString program = QStringLiteral("/usr/bin/tarvelock");
    const ArgumentsCase cases[] = {
        {"no arguments", {program}, std::nullopt, false},
        {"no --snapshot", {program, "settings", "out.png"}, std::nullopt, false},
        {"--snapshot last", {program, "--snapshot"}, std::nullopt, false},
        {"one argument after it", {program, "--snapshot", "settings"}, std::nullopt, false},
        {"two after it", {program, "--snapshot", "settings", "out.png"}, S{"settings", "out.png"}, false},
        {"more after it",
         {program, "-x", "--snapshot", "sign-in", "a.png", "b"},
         S{"sign-in", "a.png"},
         false},
        {"the first of two counts",
         {program, "--snapshot", "a", "a.png", "--snapshot", "b", "b.png"},
         S{"a", "a.png"},
         false},
        {"the second is taken as the scene",
         {program, "--snapshot", "--snapshot", "a.png"},
         S{"--snapshot", "a.png"},
         false},
        {"one after the first, the second complete",
         {program, "x", "--snapshot", "a", "--snapshot"},
         S{"a", "--snapshot"},
         false},
        {"--dark before", {program, "--dark", "--snapshot", "s", "o.png"}, S{"s", "o.png"}, true},
        {"--dark as OUTPUT's neighbour",
         {program, "--snapshot", "s", "o.png", "--dark"},
         S{"s", "o.png"},
         true},
        {"--dark taken as OUTPUT", {program, "--snapshot", "s", "--dark"}, S{"s", "--dark"}, true},
        {"--dark alone", {program, "--dark"}, std::nullopt, true},
        {"--Dark is another word", {program, "--Dark"}, std::nullopt, false},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        const auto parsed = LaunchArguments::parse(row.arguments);
        EXPECT_EQ(parsed.snapshot.has_value(), row.snapshot.has_value());
        if (parsed.snapshot && row.snapshot) {
            EXPECT_EQ(parsed.snapshot->scene.toStdString(), row.snapshot->scene.toStdString());
            EXPECT_EQ(parsed.snapshot->output.toStdString(), row.snapshot->output.toStdString());
        }
        EXPECT_EQ(parsed.dark, row.dark);
    }
}

TEST(LaunchArgumentsTest, ReadsTheProcessArgumentsInTheLocaleEncoding)
{
    const char* argv[] = {"tarvelock", "--snapshot", "settings", "/tmp/b\xc3\xa4r.png"};
    const auto parsed = LaunchArguments::parse(4, argv);
    ASSERT_TRUE(parsed.snapshot);
    EXPECT_EQ(parsed.snapshot->output, QString::fromUtf8("/tmp/b\xc3\xa4r.png"));
}

// The tray icon's drawing.

int alphaAt(const QImage& image, QPointF point, qreal ratio)
{
    return qAlpha(image.pixel(int(std::floor(point.x() * ratio)), int(std::floor(point.y() * ratio))));
}

TEST(MenuBarIconTest, DrawsTheLaneFromLowerLeftToUpperRightAtTheStatusOpacity)
{
    const QColor ink(0x20, 0x40, 0x60);
    for (const qreal ratio : {1.0, 2.0, 1.5}) {
        for (const bool connected : {true, false}) {
            SCOPED_TRACE(testing::Message() << "ratio " << ratio << (connected ? " connected" : " dimmed"));
            const auto pixmap = MenuBarIcon::pixmap(connected, ink, ratio);
            EXPECT_EQ(pixmap.deviceIndependentSize(), QSizeF(18, 18));
            const auto image = pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
            ASSERT_EQ(image.width(), int(std::ceil(18 * ratio)));

            const int full = qRound(255 * (connected ? 1.0 : 0.45));
            // Inside each dot and off the lane: the opacity of the status; the colour the ink's.
            for (const QPointF dot : {QPointF(2.2, 13.2), QPointF(15.8, 4.8)}) {
                EXPECT_NEAR(alphaAt(image, dot, ratio), full, 6);
                const QColor seen = QColor::fromRgba(image.pixel(int(dot.x() * ratio), int(dot.y() * ratio)));
                EXPECT_NEAR(seen.red(), ink.red(), 2);
                EXPECT_NEAR(seen.green(), ink.green(), 2);
                EXPECT_NEAR(seen.blue(), ink.blue(), 2);
            }
            // The lane passes through the middle, and nothing is drawn in the other two corners,
            // which a drawing that is not flipped would fill.
            EXPECT_GE(alphaAt(image, QPointF(8.6, 8.6), ratio), full * 8 / 10);
            EXPECT_EQ(alphaAt(image, QPointF(4, 4), ratio), 0);
            EXPECT_EQ(alphaAt(image, QPointF(14, 14), ratio), 0);
        }
    }
}

TEST(MenuBarIconTest, IconHoldsSharpPixmapsForEveryRatio)
{
    const auto icon = MenuBarIcon::icon(true, Qt::black, 1.25);
    EXPECT_EQ(icon.availableSizes().size(), 3);
    EXPECT_TRUE(icon.availableSizes().contains(QSize(36, 36)));
}

// Where the panel drops down.

TEST(DropDownWindowTest, PlacementKeepsTheWindowByTheIconAndOnTheScreen)
{
    struct Case {
        const char* name;
        QSize size;
        QRect anchor;
        QPoint pointer;
        QRect available;
        QPoint expected;
    };
    const QRect screen(0, 0, 1920, 1080);
    const Case cases[] = {
        {"icon at the top, centred under it", {620, 400}, {900, 0, 24, 24}, {}, screen, {602, 28}},
        {"icon in the top right corner", {620, 400}, {1890, 0, 24, 24}, {}, screen, {1300, 28}},
        {"icon at the bottom, above it", {620, 400}, {900, 1056, 24, 24}, {}, screen, {602, 652}},
        {"icon in the bottom left corner", {620, 400}, {0, 1056, 24, 24}, {}, screen, {0, 652}},
        {"no geometry, by the pointer", {620, 400}, {}, {700, 300}, screen, {390, 305}},
        {"no geometry, pointer low", {620, 400}, {}, {700, 900}, screen, {390, 496}},
        {"taller than the screen", {620, 1200}, {900, 0, 24, 24}, {}, screen, {602, 0}},
        {"below the icon, pushed up by the screen's bottom edge",
         {620, 600},
         {900, 500, 24, 24},
         {},
         screen,
         {602, 480}},
        {"below the icon, pushed up by a bar at the bottom",
         {620, 600},
         {900, 450, 24, 24},
         {},
         {0, 0, 1920, 1040},
         {602, 440}},
        {"second screen to the right",
         {620, 400},
         {3180, 1000, 20, 20},
         {},
         {1920, 0, 1280, 1024},
         {2580, 596}},
        {"free area below a top bar", {620, 400}, {900, 0, 24, 24}, {}, {0, 32, 1920, 1048}, {602, 32}},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        const auto at = DropDownWindow::placement(row.size, row.anchor, row.pointer, row.available);
        EXPECT_EQ(at.x(), row.expected.x());
        EXPECT_EQ(at.y(), row.expected.y());
    }
}

// The first launch's login item.

class RecordingLoginItems final : public LoginItems {
public:
    explicit RecordingLoginItems(UserDefaults& defaults)
        : m_defaults(defaults)
    {
    }

    void registerApp() override
    {
        flagsSeen.push_back(m_defaults.boolValue(LaunchWork::askedLoginItemKey));
        if (fails)
            throw Error(QStringLiteral("SMAppServiceErrorDomain"), 1, QStringLiteral("refused"));
    }
    void unregisterApp() override { ++unregisterCalls; }
    bool isEnabled() const override { return false; }

    std::vector<std::optional<bool>> flagsSeen;
    bool fails = false;
    int unregisterCalls = 0;

private:
    UserDefaults& m_defaults;
};

TEST(LaunchWorkTest, RegistersTheLoginItemOnlyOnTheFirstLaunchAndMarksItFirst)
{
    struct Case {
        const char* name;
        std::optional<bool> stored;
        bool fails;
        int attempts;
    };
    const Case cases[] = {
        {"first launch", std::nullopt, false, 1},
        {"flag stored as false", false, false, 1},
        {"registration refused", std::nullopt, true, 1},
        {"later launch", true, false, 0},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        FakeUserDefaults defaults;
        if (row.stored)
            defaults.setBool(LaunchWork::askedLoginItemKey, *row.stored);
        RecordingLoginItems items(defaults);
        items.fails = row.fails;

        EXPECT_NO_THROW(LaunchWork::registerOnFirstLaunch(defaults, items));
        ASSERT_EQ(int(items.flagsSeen.size()), row.attempts);
        for (const auto& seen : items.flagsSeen)
            EXPECT_EQ(seen, std::optional<bool>(true)) << "the flag is set before the registration";
        EXPECT_EQ(defaults.boolValue(LaunchWork::askedLoginItemKey), std::optional<bool>(true));
        EXPECT_EQ(items.unregisterCalls, 0);

        // Whatever the first launch gave, the next one tries nothing.
        LaunchWork::registerOnFirstLaunch(defaults, items);
        EXPECT_EQ(int(items.flagsSeen.size()), row.attempts);
    }
}

// One client per user.

TEST(SingleInstanceTest, ALaterClientAsksTheFirstToOpenItsPanel)
{
    QTemporaryDir runtime;
    const auto path = runtime.filePath(QStringLiteral("tarvelock.socket"));
    SingleInstance first(path);
    ASSERT_TRUE(first.claim());
    int requests = 0;
    QObject::connect(&first, &SingleInstance::openPanelRequested, [&] { ++requests; });

    SingleInstance second(path);
    EXPECT_FALSE(second.claim());
    EXPECT_TRUE(test::waitUntil([&] { return requests == 1; }));

    SingleInstance third(path);
    EXPECT_FALSE(third.claim());
    EXPECT_TRUE(test::waitUntil([&] { return requests == 2; }));
}

TEST(SingleInstanceTest, ASocketLeftByAnEndedClientIsTakenOver)
{
    QTemporaryDir runtime;
    const auto path = runtime.filePath(QStringLiteral("tarvelock.socket"));
    {
        QFile left(path);
        ASSERT_TRUE(left.open(QIODevice::WriteOnly));
    }
    SingleInstance first(path);
    EXPECT_TRUE(first.claim());
    SingleInstance second(path);
    EXPECT_FALSE(second.claim());
}

TEST(SingleInstanceTest, AWrongRequestOpensNothing)
{
    QTemporaryDir runtime;
    const auto path = runtime.filePath(QStringLiteral("tarvelock.socket"));
    SingleInstance first(path);
    ASSERT_TRUE(first.claim());
    int requests = 0;
    QObject::connect(&first, &SingleInstance::openPanelRequested, [&] { ++requests; });

    QLocalSocket stranger;
    stranger.connectToServer(path);
    ASSERT_TRUE(stranger.waitForConnected(1000));
    stranger.write("quit\n");
    ASSERT_TRUE(stranger.waitForBytesWritten(1000));
    // The client hangs up on a request it does not know.
    EXPECT_TRUE(test::waitUntil([&] { return stranger.state() == QLocalSocket::UnconnectedState; }));
    EXPECT_EQ(requests, 0);
}

} // namespace
