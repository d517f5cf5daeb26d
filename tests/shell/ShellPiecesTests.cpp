/*
 * Exercises the parts a client uses at launch: reading its arguments, drawing the tray icon,
 * placing the panel, registering the login item once and keeping one client per user. The first
 * four are checked mostly through tables of rows, each run under its own trace name. The
 * single-instance tests claim a socket in a temporary folder and then reach it through later
 * clients, raw sockets or forked processes of another user. The claiming client lives in the
 * test's own thread, so it takes connections and counts requests only while the test turns the
 * event loop.
 */
#include "TarvelockApp/Shell/DropDownWindow.h"
#include "TarvelockApp/Shell/LaunchArguments.h"
#include "TarvelockApp/Shell/LaunchWork.h"
#include "TarvelockApp/Shell/MenuBarIcon.h"
#include "TarvelockApp/Shell/SingleInstance.h"
#include "tests/support/WaitUntil.h"

#include "TarvelockCore/Error.h"

#include "platform/LoginItems.h"
#include "platform/fake/FakeUserDefaults.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QScopeGuard>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstring>
#include <functional>
#include <thread>

#include <fcntl.h>
#include <grp.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace tarvelock;

namespace {

// Launch arguments.

struct ArgumentsCase {
    const char* name;
    QStringList arguments;
    // Empty when no "--snapshot" had two arguments behind it. `dark` is judged apart from it, so a
    // row can expect dark with no snapshot at all.
    std::optional<LaunchArguments::Snapshot> snapshot;
    bool dark;
};

// The two words behind "--snapshot" are taken as they stand, even when they look like options.
// With "x --snapshot a --snapshot" the scene is "a" and the output is the second "--snapshot",
// which therefore starts nothing of its own. "--dark" counts at each place tried, also where it
// has been used up as the output.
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
        // A row where only one side has a snapshot has already failed above; without this check
        // the comparison would read an empty optional.
        if (parsed.snapshot && row.snapshot) {
            EXPECT_EQ(parsed.snapshot->scene.toStdString(), row.snapshot->scene.toStdString());
            EXPECT_EQ(parsed.snapshot->output.toStdString(), row.snapshot->output.toStdString());
        }
        EXPECT_EQ(parsed.dark, row.dark);
    }
}

// A complete snapshot silences "--help" and "--version" wherever they stand, also when one of them
// is its scene or output. In "--snapshot --help" only one word follows, so there is no snapshot
// and the help is answered. Words are compared whole: "--help=all" and "--Version" give no answer.
TEST(LaunchArgumentsTest, HelpAndVersionAnswerUnlessASnapshotIsAsked)
{
    using A = LaunchArguments::Answer;
    const QString program = QStringLiteral("/usr/bin/tarvelock");
    const struct {
        const char* name;
        QStringList arguments;
        std::optional<A> answer;
    } cases[] = {
        {"--help", {program, "--help"}, A::help},
        {"--version", {program, "--version"}, A::version},
        {"among other words", {program, "-x", "--dark", "--version", "y"}, A::version},
        {"the first of the two counts", {program, "--version", "--help"}, A::version},
        {"after a whole snapshot", {program, "--snapshot", "s", "o.png", "--help"}, std::nullopt},
        {"before a whole snapshot", {program, "--version", "--snapshot", "s", "o.png"}, std::nullopt},
        {"as the snapshot's SCENE", {program, "--snapshot", "--help", "o.png"}, std::nullopt},
        {"as the snapshot's OUTPUT", {program, "--snapshot", "s", "--version"}, std::nullopt},
        {"after a --snapshot that has one argument", {program, "--snapshot", "--help"}, A::help},
        {"-h is another word", {program, "-h"}, std::nullopt},
        {"--Version is another word", {program, "--Version"}, std::nullopt},
        {"--help= is another word", {program, "--help=all"}, std::nullopt},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(LaunchArguments::parse(row.arguments).answer, row.answer);
    }
}

TEST(LaunchArgumentsTest, ReadsTheProcessArgumentsInTheLocaleEncoding)
{
    // The bytes c3 a4 are one letter in UTF-8, and the expected path decodes them the same way.
    // The array has no null pointer at its end, so the count passed along has to match it.
    const char* argv[] = {"tarvelock", "--snapshot", "settings", "/tmp/b\xc3\xa4r.png"};
    const auto parsed = LaunchArguments::parse(4, argv);
    ASSERT_TRUE(parsed.snapshot);
    EXPECT_EQ(parsed.snapshot->output, QString::fromUtf8("/tmp/b\xc3\xa4r.png"));
}

// The tray icon's drawing.

int alphaAt(const QImage& image, QPointF point, qreal ratio)
{
    // Turns a point of the 18 by 18 drawing into the device pixel that covers it: 8.6 at ratio 1.5
    // is 12.9, so pixel 12 is read.
    return qAlpha(image.pixel(int(std::floor(point.x() * ratio)), int(std::floor(point.y() * ratio))));
}

TEST(MenuBarIconTest, DrawsTheLaneFromLowerLeftToUpperRightAtTheStatusOpacity)
{
    const QColor ink(0x20, 0x40, 0x60);
    // The pixmap grows with the ratio while its logical size stays 18: 18, 36 and 27 pixels wide.
    // The fractional ratio catches a drawing that is scaled by whole steps only.
    for (const qreal ratio : {1.0, 2.0, 1.5}) {
        for (const bool connected : {true, false}) {
            SCOPED_TRACE(testing::Message() << "ratio " << ratio << (connected ? " connected" : " dimmed"));
            const auto pixmap = MenuBarIcon::pixmap(connected, ink, ratio);
            EXPECT_EQ(pixmap.deviceIndependentSize(), QSizeF(18, 18));
            // This format stores colour that is not multiplied by alpha, so a dimmed pixel still
            // shows the ink's own red, green and blue and can be compared with it directly.
            const auto image = pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
            // Stops here on a wrong size, since the points read below are worked out for this
            // width.
            ASSERT_EQ(image.width(), int(std::ceil(18 * ratio)));

            // Connected gives 255, dimmed gives 115, from 255 * 0.45 = 114.75 rounded. The checks
            // below leave a little room around these for rounding and smoothed edges.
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
    // The ratio asked for is fractional, yet the icon must also hold 36 x 36 pixels, which is 18
    // points at ratio 2.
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
        // Counts only in the rows whose anchor is empty, where the tray gave no geometry; the
        // other rows leave it at the origin.
        QPoint pointer;
        QRect available;
        QPoint expected;
    };
    // The plain case on this screen: the window is centred on the icon, 900 + 12 - 310 = 602, and
    // starts 4 below it, 0 + 24 + 4 = 28. For an icon at the bottom it ends 4 above, 1056 - 4 -
    // 400 = 652.
    const QRect screen(0, 0, 1920, 1080);
    // The other rows show the limits. In the right corner 1890 + 12 - 310 = 1592 is pulled back to
    // 1920 - 620 = 1300. At 500 the window would start at 528 and end at 1128, so it moves up to
    // 1080 - 600 = 480, over the icon. A window taller than the screen keeps its top edge visible
    // at 0. On the second screen the limit includes that screen's own offset: 1920 + 1280 - 620 =
    // 2580.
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
    // Keeps a reference to the settings, so they have to outlive this object; the test declares
    // them first for that reason.
    explicit RecordingLoginItems(UserDefaults& defaults)
        : m_defaults(defaults)
    {
    }

    void registerApp() override
    {
        // Noted before the possible throw, so a refused registration still counts as an attempt,
        // and the value shows what was stored at the moment of the call.
        flagsSeen.push_back(m_defaults.boolValue(LaunchWork::askedLoginItemKey));
        if (fails)
            throw Error(QStringLiteral("SMAppServiceErrorDomain"), 1, QStringLiteral("refused"));
    }
    void unregisterApp() override { ++unregisterCalls; }
    // Reports the item as absent at all times, so a registration left out can't be explained by an
    // item that is already there.
    bool isEnabled() const override { return false; }

    // One entry for each call of registerApp(); its size is the number of attempts.
    std::vector<std::optional<bool>> flagsSeen;
    bool fails = false;
    int unregisterCalls = 0;

private:
    UserDefaults& m_defaults;
};

// The order matters: the flag is stored first and the registration follows. A registration that
// throws then leaves the flag set, and the next launch doesn't try again. An absent flag and a
// stored false both count as a first launch.
TEST(LaunchWorkTest, RegistersTheLoginItemOnlyOnTheFirstLaunchAndMarksItFirst)
{
    struct Case {
        const char* name;
        std::optional<bool> stored;
        bool fails;
        bool unwritable;
        int attempts;
    };
    const Case cases[] = {
        {"first launch", std::nullopt, false, false, 1},
        {"flag stored as false", false, false, false, 1},
        {"registration refused", std::nullopt, true, false, 1},
        {"later launch", true, false, false, 0},
        // Each launch would find the flag unset and bring back a login item the user removed.
        {"settings cannot be written", std::nullopt, false, true, 0},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        FakeUserDefaults defaults;
        // Without a stored value the key stays absent, which is a different state from a stored
        // false.
        if (row.stored)
            defaults.setBool(LaunchWork::askedLoginItemKey, *row.stored);
        // Turned on after the row's own flag is stored, so the setup itself isn't hindered.
        defaults.unwritable = row.unwritable;
        RecordingLoginItems items(defaults);
        items.fails = row.fails;

        // The refusal thrown by registerApp() has to be caught inside; it must not stop the
        // launch.
        EXPECT_NO_THROW(LaunchWork::registerOnFirstLaunch(defaults, items));
        ASSERT_EQ(int(items.flagsSeen.size()), row.attempts);
        for (const auto& seen : items.flagsSeen)
            EXPECT_EQ(seen, std::optional<bool>(true)) << "the flag is set before the registration";
        // Holds for the unwritable row too: the flag reads as true in this process although no
        // registration was tried.
        EXPECT_EQ(defaults.boolValue(LaunchWork::askedLoginItemKey), std::optional<bool>(true));
        EXPECT_EQ(items.unregisterCalls, 0);

        // Whatever the first launch gave, the next one tries nothing.
        LaunchWork::registerOnFirstLaunch(defaults, items);
        // The list still holds the first call's entries, so an unchanged size means that the
        // second call added none.
        EXPECT_EQ(int(items.flagsSeen.size()), row.attempts);
    }
}

// One client per user.

TEST(SingleInstanceTest, ALaterClientAsksTheFirstToOpenItsPanel)
{
    QTemporaryDir runtime;
    SingleInstance first(runtime.path());
    // True means that this process is the one to run; the later clients below get false because
    // the first one took their request.
    ASSERT_TRUE(first.claim());
    EXPECT_TRUE(first.isListening());
    int requests = 0;
    QObject::connect(&first, &SingleInstance::openPanelRequested, [&] { ++requests; });

    SingleInstance second(runtime.path());
    EXPECT_FALSE(second.claim());
    // The count changes only when the first client handles its events, which the wait gives it the
    // chance to do. Checking right after claim() would come too early.
    EXPECT_TRUE(test::waitUntil([&] { return requests == 1; }));

    SingleInstance third(runtime.path());
    EXPECT_FALSE(third.claim());
    EXPECT_TRUE(test::waitUntil([&] { return requests == 2; }));
}

TEST(SingleInstanceTest, ASocketLeftByAnEndedClientIsTakenOver)
{
    QTemporaryDir runtime;
    {
        // A plain file under the socket's name is enough: on Linux a connection to it is refused,
        // just as for a socket whose listener has ended.
        QFile left(runtime.filePath(QStringLiteral("tarvelock.socket")));
        ASSERT_TRUE(left.open(QIODevice::WriteOnly));
    }
    SingleInstance first(runtime.path());
    EXPECT_TRUE(first.claim());
    // Shows that the takeover left a working listener behind: the second client reaches it and
    // stands down.
    SingleInstance second(runtime.path());
    EXPECT_FALSE(second.claim());
}

// A connection held open on the socket without a word, from outside the event loop.
int holdConnection(const QString& path)
{
    // Gives a connected descriptor that the caller must close, or -1. A failed socket() ends there
    // as well, since connecting the invalid descriptor fails. Running out of descriptors thus
    // shows up as -1.
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const auto name = QFile::encodeName(path);
    std::memcpy(address.sun_path, name.constData(), std::size_t(name.size()));
    // A stream connection on a local socket completes as soon as it is in the listener's queue,
    // before anyone accepts it. This lets one thread be both client and listener. With a full
    // queue the call blocks.
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// Whether the listener at the other end of `fd` hung up.
bool hungUp(int fd)
{
    // Looks without taking: the peek leaves a waiting byte in place and the call returns at once,
    // so it can be asked again and again while waiting.
    char byte;
    const ssize_t got = ::recv(fd, &byte, 1, MSG_PEEK | MSG_DONTWAIT);
    // Zero is an orderly close. A reset also counts, which Linux reports when the listener closed
    // with unread bytes left, as happens with the long request. "Nothing there yet" is the one
    // case that means still connected.
    return got == 0 || (got < 0 && errno != EAGAIN && errno != EWOULDBLOCK);
}

TEST(SingleInstanceTest, AWrongTooLongOrIdleRequestOpensNothingAndIsDropped)
{
    struct Case {
        const char* name;
        QByteArray sent;
    };
    // The request has to match the whole line, so a right beginning isn't enough. The last row
    // sends no byte at all, so its wait ends only when the listener gives up on a silent
    // connection by itself.
    const Case cases[] = {
        {"an unknown request", "quit\n"},
        {"the request with more behind it", "open-panel and more\n"},
        {"a megabyte without a line break", QByteArray(1 << 20, 'x')},
        {"nothing at all", QByteArray()},
    };
    QTemporaryDir runtime;
    SingleInstance first(runtime.path());
    ASSERT_TRUE(first.claim());
    int requests = 0;
    QObject::connect(&first, &SingleInstance::openPanelRequested, [&] { ++requests; });
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        const int stranger = holdConnection(first.socketPath());
        ASSERT_GE(stranger, 0);
        // As much as the socket takes at once; the rest of a long request never goes.
        (void)!::send(stranger, row.sent.constData(), std::size_t(row.sent.size()),
                      MSG_DONTWAIT | MSG_NOSIGNAL);
        // The client hangs up, however much is still on its way.
        EXPECT_TRUE(test::waitUntil([&] { return hungUp(stranger); }));
        ::close(stranger);
        // Looked at after the hang-up, when the listener is done with this connection.
        EXPECT_EQ(requests, 0);
    }
    // And it still answers the next client.
    SingleInstance next(runtime.path());
    EXPECT_FALSE(next.claim());
    EXPECT_TRUE(test::waitUntil([&] { return requests == 1; }));
}

// The first piece is "open-" in each row and the later one decides: "panel\n" completes the
// request, "panel and more\n" makes it another one, and a hundred more letters make it too long.
TEST(SingleInstanceTest, ARequestThatComesInPiecesIsPutTogether)
{
    struct Case {
        const char* name;
        QByteArray later;
        int requests;
    };
    const Case cases[] = {
        {"the rest of the request", "panel\n", 1},
        {"the rest of another request", "panel and more\n", 0},
        {"more than a request may be", QByteArray(100, 'x') + '\n', 0},
    };
    QTemporaryDir runtime;
    SingleInstance first(runtime.path());
    ASSERT_TRUE(first.claim());
    int requests = 0;
    QObject::connect(&first, &SingleInstance::openPanelRequested, [&] { ++requests; });
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        // The counter serves all rows through the one connected signal, so each row starts it
        // again at zero.
        requests = 0;
        const int client = holdConnection(first.socketPath());
        ASSERT_GE(client, 0);
        // The rows rely on the cut being exactly here, hence the check that all five bytes went.
        // MSG_NOSIGNAL makes a closed peer an error instead of a SIGPIPE, which would end the
        // whole test program.
        ASSERT_EQ(::send(client, "open-", 5, MSG_NOSIGNAL), 5);
        // The listener takes the connection, then reads what came with it, before the rest is sent.
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        (void)!::send(client, row.later.constData(), std::size_t(row.later.size()), MSG_NOSIGNAL);
        EXPECT_TRUE(test::waitUntil([&] { return hungUp(client); }));
        ::close(client);
        EXPECT_EQ(requests, row.requests);
    }
}

TEST(SingleInstanceTest, AClientThatTakesNoConnectionIsNotWaitedForLongNorRobbedOfItsSocket)
{
    // A listener of this user's that never accepts, with its queue already full.
    QTemporaryDir runtime;
    const auto path = QFile::encodeName(runtime.filePath(QStringLiteral("tarvelock.socket")));
    const int stuck = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.constData(), std::size_t(path.size()));
    ASSERT_EQ(::bind(stuck, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    // Even with a length of 0 Linux lets a connection into the queue, so the loop below goes on
    // until one is turned away.
    ASSERT_EQ(::listen(stuck, 0), 0);
    std::vector<int> queued;
    // Non-blocking, because a blocking connect to a full queue would wait forever here: nothing
    // ever accepts. The first failure means that the queue is full.
    for (int fd; (fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0)) >= 0;) {
        if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
            ::close(fd);
            break;
        }
        queued.push_back(fd);
    }
    ASSERT_FALSE(queued.empty());

    // Remembers which file the socket is, to be compared by inode once the client has tried.
    struct stat before {};
    ASSERT_EQ(::stat(path.constData(), &before), 0);

    // The connect times out: the client behind the socket lives, only busy. The later one gives
    // up asking and ends, leaving the socket where it is.
    SingleInstance client(runtime.path());
    EXPECT_FALSE(client.claim());
    // Tells this outcome apart from a delivered request, since claim() gives false here as well.
    EXPECT_TRUE(client.foundBusyClient());
    EXPECT_FALSE(client.isListening());
    struct stat after {};
    ASSERT_EQ(::stat(path.constData(), &after), 0);
    // A socket removed and bound again would be a new file; the same inode means that the one in
    // place was left alone.
    EXPECT_EQ(after.st_ino, before.st_ino);

    for (const int fd : queued)
        ::close(fd);
    ::close(stuck);
}

TEST(SingleInstanceTest, ManyConnectionsAndRunningOutOfDescriptorsLeaveItListening)
{
    QTemporaryDir runtime;
    SingleInstance first(runtime.path());
    ASSERT_TRUE(first.claim());
    int requests = 0;
    QObject::connect(&first, &SingleInstance::openPanelRequested, [&] { ++requests; });

    // More connections than descriptors the process may open, all silent.
    rlimit before{};
    ::getrlimit(RLIMIT_NOFILE, &before);
    // Lowers the soft limit only. The hard one stays, so the old value can be put back at the end
    // without special rights.
    const rlimit lowered{256, before.rlim_max};
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &lowered), 0);
    std::vector<int> held;
    // The loop normally ends when no descriptor is left, long before 2000. Its turns of the event
    // loop are needed because holdConnection() blocks on a full queue, and the listener that
    // empties it runs in this very thread.
    for (int i = 0; i < 2000; ++i) {
        // Connections beyond the listener's queue wait until it takes some.
        if (i % 8 == 0)
            QCoreApplication::processEvents();
        const int fd = holdConnection(first.socketPath());
        if (fd < 0)
            break;
        held.push_back(fd);
    }
    // The listener shares the limit of 256, as it runs in this process. A descriptor kept for each
    // of 200 accepted connections would need 400 in all, so passing 200 shows that it doesn't hold
    // on to every one.
    EXPECT_GT(held.size(), 200u);
    // Then the descriptors run out while a connection waits.
    for (int i = 0; i < 4; ++i) {
        ::close(held.back());
        // Frees four descriptors: one for the connection opened next, the rest to be used up again
        // by the filler.
        held.pop_back();
    }
    const int waiting = holdConnection(first.socketPath());
    EXPECT_GE(waiting, 0);
    std::vector<int> filler;
    for (int fd; (fd = ::open("/dev/null", O_RDONLY | O_CLOEXEC)) >= 0;)
        filler.push_back(fd);
    // With the table full, accepting the waiting connection can't succeed. Several turns give the
    // listener time to meet that failure repeatedly.
    for (int turn = 0; turn < 20; ++turn)
        QCoreApplication::processEvents();
    for (const int fd : filler)
        ::close(fd);
    for (const int fd : held)
        ::close(fd);
    if (waiting >= 0)
        ::close(waiting);
    ::setrlimit(RLIMIT_NOFILE, &before);

    // The failures must not have closed the listener or removed its file. The one request counted
    // below also shows that none of the silent connections was taken for a request.
    EXPECT_TRUE(first.isListening());
    EXPECT_TRUE(QFileInfo(first.socketPath()).exists());
    SingleInstance next(runtime.path());
    EXPECT_FALSE(next.claim());
    EXPECT_TRUE(test::waitUntil([&] { return requests == 1; }));
}

// Another user, where the test may become one: root runs a child as "nobody".
constexpr uid_t otherUser = 65534;

// Runs `body` in a child process as the other user and gives its exit status.
int asOtherUser(const std::function<int()>& body)
{
    const pid_t child = ::fork();
    if (child == 0) {
        // The groups and the group id go first, because after setuid() the process has no right to
        // change them. Status 100 marks a failure of this step, apart from what `body` returns.
        if (::setgroups(0, nullptr) != 0 || ::setgid(otherUser) != 0 || ::setuid(otherUser) != 0)
            ::_exit(100);
        ::_exit(body());
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // A child ended by a signal has no exit status and gives -1.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A listener of the other user at `socket`: it says when it listens, then waits to be told to
// look and exits 1 when a connection brought it the request, 0 otherwise.
class Squatter {
public:
    // Only the parent returns from here. The child stays inside the constructor and leaves through
    // _exit() on each path, so it never runs the test's own code or destructors.
    explicit Squatter(const QString& socket)
    {
        if (::pipe2(m_ready, O_CLOEXEC) != 0 || ::pipe2(m_look, O_CLOEXEC) != 0)
            return;
        m_child = ::fork();
        // Also taken when the fork failed: m_child is then -1 and listening() says false.
        if (m_child != 0)
            return;
        if (::setgroups(0, nullptr) != 0 || ::setgid(otherUser) != 0 || ::setuid(otherUser) != 0)
            ::_exit(100);
        const auto name = QFile::encodeName(socket);
        const auto folder = QFile::encodeName(QFileInfo(socket).absolutePath());
        ::mkdir(folder.constData(), 0700);
        // Non-blocking so that the accept below returns at once when nobody has connected, which
        // counts as not asked.
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::memcpy(address.sun_path, name.constData(), std::size_t(name.size()));
        // Opens the socket to everyone. If the client then sends nothing, that is its own decision
        // and not the effect of missing rights.
        if (::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
            ::chmod(name.constData(), 0777) != 0 || ::listen(fd, 4) != 0)
            ::_exit(101);
        // The values of the bytes don't matter, only their arrival. The first one tells
        // listening() that the socket is up, and the read then holds the child until result()
        // writes, after the client has made its choice.
        char byte = 'r';
        (void)!::write(m_ready[1], &byte, 1);
        (void)!::read(m_look[0], &byte, 1);
        const int peer = ::accept(fd, nullptr, nullptr);
        char got[64] = {};
        // A connection alone isn't counted, only one that brought bytes. The client may connect to
        // find out who is listening.
        const bool told = peer >= 0 && ::recv(peer, got, sizeof got - 1, MSG_DONTWAIT) > 0;
        ::_exit(told ? 1 : 0);
    }

    bool listening()
    {
        char byte = 0;
        return m_child > 0 && ::read(m_ready[0], &byte, 1) == 1;
    }

    // 1 when the squatter was sent the request, 0 when not, other values when it failed.
    int result()
    {
        char byte = 'l';
        (void)!::write(m_look[1], &byte, 1);
        int status = 0;
        ::waitpid(m_child, &status, 0);
        // The child is reaped, so the destructor must not signal or wait for that process id
        // again.
        m_child = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    ~Squatter()
    {
        // Reached with a live child when a failed assertion left the test before result() was
        // called.
        if (m_child > 0) {
            ::kill(m_child, SIGKILL);
            ::waitpid(m_child, nullptr, 0);
        }
        for (int fd : {m_ready[0], m_ready[1], m_look[0], m_look[1]})
            if (fd >= 0)
                ::close(fd);
    }

private:
    pid_t m_child = -1;
    int m_ready[2] = {-1, -1};
    int m_look[2] = {-1, -1};
};

TEST(SingleInstanceTest, ASquatterOfAnotherUserIsNeitherAskedNorObeyed)
{
    if (::getuid() != 0)
        GTEST_SKIP() << "only root can run a process as another user to squat the socket";

    {
        SCOPED_TRACE("no runtime folder: the squatter made the folder in the shared temporary folder");
        QTemporaryDir shared(QStringLiteral("/tmp/tarvelock-shared-XXXXXX"));
        ::chmod(QFile::encodeName(shared.path()).constData(), 01777);
        // Asked separately because qgetenv() gives an empty value both for an unset variable and
        // for an empty one.
        const bool hadTemp = qEnvironmentVariableIsSet("TMPDIR");
        const bool hadRuntime = qEnvironmentVariableIsSet("XDG_RUNTIME_DIR");
        const auto previousTemp = qgetenv("TMPDIR");
        const auto previousRuntime = qgetenv("XDG_RUNTIME_DIR");
        // Put back as they were however the case ends, unset again where they were unset.
        const auto restore = qScopeGuard([&] {
            if (hadTemp)
                qputenv("TMPDIR", previousTemp);
            else
                qunsetenv("TMPDIR");
            if (hadRuntime)
                qputenv("XDG_RUNTIME_DIR", previousRuntime);
            else
                qunsetenv("XDG_RUNTIME_DIR");
        });
        qputenv("TMPDIR", shared.path().toUtf8());
        qunsetenv("XDG_RUNTIME_DIR");
        // Spells out the name expected of defaultFolder(), so the squatter can be there first; for
        // root it ends in "tarvelock-0". A check below confirms that both agree.
        const auto folder = QDir(shared.path()).filePath(QStringLiteral("tarvelock-%1").arg(::geteuid()));
        Squatter squatter(QDir(folder).filePath(QStringLiteral("tarvelock.socket")));
        ASSERT_TRUE(squatter.listening());
        EXPECT_EQ(SingleInstance::defaultFolder(), folder);
        EXPECT_FALSE(SingleInstance::isPrivateFolder(folder));
        testing::internal::CaptureStderr();
        SingleInstance client(SingleInstance::defaultFolder());
        // The client may run, but without a listener: the folder belongs to someone else, so it
        // neither asks there nor puts its own socket there.
        EXPECT_TRUE(client.claim()) << "the client runs instead of handing over to the squatter";
        EXPECT_FALSE(client.isListening());
        const auto printed = testing::internal::GetCapturedStderr();
        EXPECT_NE(printed.find("is not a folder of this user's alone"), std::string::npos) << printed;
        EXPECT_EQ(squatter.result(), 0);
    }

    {
        SCOPED_TRACE("a socket of the squatter's inside this user's own folder");
        // Beside the shared temporary folder, since the other user cannot pass the test's own.
        QTemporaryDir own(QStringLiteral("/tmp/tarvelock-own-XXXXXX"));
        // Open for a moment so that the squatter can get in, then closed again.
        ::chmod(QFile::encodeName(own.path()).constData(), 0777);
        Squatter squatter(QDir(own.path()).filePath(QStringLiteral("tarvelock.socket")));
        ASSERT_TRUE(squatter.listening());
        ::chmod(QFile::encodeName(own.path()).constData(), 0700);
        // The folder is private again by now, so only the owner of the socket inside it can give
        // the squatter away.
        SingleInstance client(own.path());
        EXPECT_TRUE(client.claim());
        EXPECT_TRUE(client.isListening()) << "the squatter's socket is replaced by this client's";
        EXPECT_EQ(squatter.result(), 0);
    }

    {
        SCOPED_TRACE("the squatter asks this user's client to open its panel");
        // Beside the shared temporary folder, since the other user cannot pass the test's own.
        QTemporaryDir own(QStringLiteral("/tmp/tarvelock-own-XXXXXX"));
        SingleInstance client(own.path());
        ASSERT_TRUE(client.claim());
        int requests = 0;
        QObject::connect(&client, &SingleInstance::openPanelRequested, [&] { ++requests; });
        // A hole in the rights lets the other user reach the socket; the client still refuses it.
        ::chmod(QFile::encodeName(own.path()).constData(), 0711);
        ::chmod(QFile::encodeName(client.socketPath()).constData(), 0666);
        const auto path = QFile::encodeName(client.socketPath());
        // Written by the helper thread and polled here; -1 stands for no result yet.
        std::atomic<int> status{-1};
        // Waiting for the child blocks, so it happens in a thread of its own. This thread has to
        // keep the client's event loop turning, or the client would never hang up.
        std::thread other([&] {
            status = asOtherUser([&] {
                const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
                sockaddr_un address{};
                address.sun_family = AF_UNIX;
                std::memcpy(address.sun_path, path.constData(), std::size_t(path.size()));
                if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0)
                    return 2;
                // The client may have hung up already; that must not end this process.
                (void)!::send(fd, "open-panel\n", 11, MSG_NOSIGNAL);
                char byte;
                // The client hangs up without a word, dropping what it did not read.
                return ::read(fd, &byte, 1) <= 0 ? 0 : 3;
            });
        });
        EXPECT_TRUE(test::waitUntil([&] { return status != -1; }));
        other.join();
        // Zero means connected and then hung up on. A 2 would mean that the socket was never
        // reached, and the missing request below would prove nothing.
        EXPECT_EQ(status, 0);
        EXPECT_EQ(requests, 0);
    }
}

} // namespace
