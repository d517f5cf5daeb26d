#include "platform/linux/StatusNotifierTypes.h"
#include "tests/platform/StatusNotifierHost.h"
#include "tests/support/WaitUntil.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QImage>
#include <QProcess>
#include <QRect>
#include <QStandardPaths>
#include <QTemporaryFile>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

using namespace tarvelock;
using tarvelock::test::StatusNotifierHost;
using tarvelock::test::waitUntil;

namespace {

// A short program of the test's own that runs to its end; its output, or none when it failed.
// It is waited for directly, since the conditions that the event loop checks run it.
std::optional<QString> run(const QString& program, const QStringList& arguments,
                           const QProcessEnvironment& environment, int milliseconds = 20000)
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    // This is also false for a program that could not be started; the kill and second wait then do
    // nothing. After a timeout they end the child before the QProcess is destroyed.
    if (!process.waitForFinished(milliseconds)) {
        process.kill();
        process.waitForFinished();
        return std::nullopt;
    }
    // Both are needed: the exit code means nothing after a crash.
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return std::nullopt;
    return QString::fromUtf8(process.readAllStandardOutput());
}

// A server the test starts and ends: a virtual X display or a headless Wayland compositor.
// The client's environment for a compositor's socket, instead of the X display.
void asWaylandClient(QProcessEnvironment& environment, const QString& socket)
{
    environment.insert(QStringLiteral("WAYLAND_DISPLAY"), socket);
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("wayland"));
    environment.remove(QStringLiteral("DISPLAY"));
    // In a sanitizer build: Qt's Wayland plugin and the libraries under it leave allocations at
    // exit that are not the client's; the client's own are checked by the runs on X.
    if (environment.contains(QStringLiteral("ASAN_OPTIONS")))
        environment.insert(QStringLiteral("ASAN_OPTIONS"), environment.value(QStringLiteral("ASAN_OPTIONS")) +
                                                               QStringLiteral(":detect_leaks=0"));
}

// A server the test starts and ends: a virtual X display or a headless Wayland compositor.
struct Server {
    std::unique_ptr<QProcess> process = std::make_unique<QProcess>();

    // Asks first and kills only after five seconds. The last wait collects a killed server, and
    // returns at once for one that already ended. A server that was never started is not running,
    // so a skipped test passes straight through.
    ~Server()
    {
        if (process->state() != QProcess::NotRunning) {
            process->terminate();
            if (!waitUntil([&] { return process->state() == QProcess::NotRunning; }, 5000))
                process->kill();
            process->waitForFinished();
        }
    }
};

// The client as its own process, with what it writes on standard error.
struct Client {
    std::unique_ptr<QProcess> process = std::make_unique<QProcess>();

    // Takes the environment by value, so the extra variable stays out of the fixture's copy that
    // the probes use. With that variable Qt exposes its widgets over accessibility even when no
    // assistive program has asked for it.
    void start(QProcessEnvironment environment)
    {
        environment.insert(QStringLiteral("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"), QStringLiteral("1"));
        process->setProcessEnvironment(environment);
        // Keeps standard output out of errors(), whose text the tests match exactly.
        process->setProcessChannelMode(QProcess::SeparateChannels);
        process->start(QStringLiteral(TARVELOCK_PROGRAM), {});
    }

    // Reading drains the buffer: a second call returns only what arrived since the first. Tests
    // that check the text twice therefore keep it in a variable.
    QString errors() const { return QString::fromUtf8(process->readAllStandardError()); }
    bool ended(int milliseconds = 10000) const
    {
        return waitUntil([&] { return process->state() == QProcess::NotRunning; }, milliseconds);
    }

    // Killed without asking, so a test that fails halfway leaves no client behind. Tests that care
    // about a proper exit request it through the menu and wait with ended().
    ~Client()
    {
        if (process->state() != QProcess::NotRunning) {
            process->kill();
            process->waitForFinished();
        }
    }
};

class StatusTrayProcessTest : public testing::Test {
protected:
    void SetUp() override { registerStatusNotifierTypes(); }

    // Xvfb on a display number it chose itself, at 1280 x 800 unless told. It must not reset when
    // its last client leaves: the probes below come and go, and a reset drops the client's
    // connection if it arrives meanwhile.
    bool startDisplay(const QString& size = QStringLiteral("1280x800"))
    {
        auto file = std::make_unique<QTemporaryFile>();
        if (!file->open())
            return false;
        display.process->setStandardInputFile(QProcess::nullDevice());
        // The shell is there only to open descriptor 3 on the file; "$0" is the file's name and
        // "$1" the screen size, passed as arguments so that neither needs quoting. With "exec"
        // Xvfb takes over the shell's process, so the signal sent by ~Server reaches the server
        // itself.
        display.process->start(
            QStringLiteral("sh"),
            {QStringLiteral("-c"),
             QStringLiteral(
                 "exec Xvfb -displayfd 3 -screen 0 \"$1\"x24 -nolisten tcp -noreset 3>\"$0\" 2>/dev/null"),
             file->fileName(), size});
        const QString path = file->fileName();
        // The server writes its number once it has picked a display, so a file that is no longer
        // empty doubles as the sign that it is up. A fresh QFileInfo each time avoids a cached
        // size.
        if (!waitUntil([&] { return QFileInfo(path).size() > 0; }, 10000))
            return false;
        QFile read(path);
        read.open(QIODevice::ReadOnly);
        // The number ends in a line break, hence the trimming: "99\n" becomes ":99".
        environment.insert(QStringLiteral("DISPLAY"),
                           QLatin1Char(':') + QString::fromLatin1(read.readAll().trimmed()));
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
        // A QTemporaryFile deletes its file when destroyed, so the fixture holds on to it.
        displayNumber = std::move(file);
        return true;
    }

    // The client's visible top-level windows on the virtual display, by their geometry.
    QList<QRect> visibleWindows()
    {
        // One run lists the window ids, one per line, then a further run for each id asks for its
        // geometry. The numbers are in pixels of the X screen, whatever scale the client draws at.
        const auto ids = run(QStringLiteral("xdotool"),
                             {QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                              QStringLiteral("--pid"), QString::number(client.process->processId())},
                             environment);
        QList<QRect> out;
        if (!ids)
            return out;
        for (const auto& id : ids->split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
            const auto shell =
                run(QStringLiteral("xdotool"),
                    {QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"), id}, environment);
            // A window can close between the search and this question; it is then left out.
            if (!shell)
                continue;
            QMap<QString, int> values;
            // Each line has the form KEY=number, so "WIDTH=520" is stored as 520 under "WIDTH".
            for (const auto& line : shell->split(QLatin1Char('\n'), Qt::SkipEmptyParts))
                values.insert(line.section(QLatin1Char('='), 0, 0),
                              line.section(QLatin1Char('='), 1).toInt());
            out.append(QRect(values.value(QStringLiteral("X")), values.value(QStringLiteral("Y")),
                             values.value(QStringLiteral("WIDTH")), values.value(QStringLiteral("HEIGHT"))));
        }
        return out;
    }

    // The id of the visible window with exactly this title, if there is one.
    std::optional<QString> windowNamed(const QString& name)
    {
        const auto ids = run(QStringLiteral("xdotool"),
                             {QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                              QStringLiteral("--name"), QLatin1Char('^') + name + QLatin1Char('$')},
                             environment);
        if (!ids)
            return std::nullopt;
        return ids->trimmed();
    }

    // Whether the window carries an icon for title bars and taskbars.
    bool hasWindowIcon(const QString& id)
    {
        const auto icon = run(QStringLiteral("xprop"),
                              {QStringLiteral("-id"), id, QStringLiteral("_NET_WM_ICON")}, environment);
        return icon && icon->startsWith(QStringLiteral("_NET_WM_ICON(CARDINAL)"));
    }

    // Needs at least one registered item, as last() on an empty list is invalid; the tests wait
    // for the item first. The same holds for the two menu helpers below.
    QDBusMessage callItem(const QString& method, const QVariantList& arguments)
    {
        const auto item = host->items().last();
        return host->call(item, item.path, StatusNotifierHost::itemInterface, method, arguments);
    }

    QDBusMessage menuEvent(int id)
    {
        const auto item = host->items().last();
        // The types must fit the signature of the menu protocol's Event: the data travels as a
        // D-Bus variant, and the timestamp is unsigned, hence 0u.
        return host->call(item, host->menuPath(item), StatusNotifierHost::menuInterface,
                          QStringLiteral("Event"),
                          {id, QStringLiteral("clicked"), QVariant::fromValue(QDBusVariant(QString())), 0u});
    }

    QStringList menuLabels()
    {
        const auto item = host->items().last();
        // Asks from the root, entry 0, to any depth (-1), with an empty list meaning all
        // properties. The reply carries a revision first and the layout second, which is why
        // value(1) is read.
        const auto reply = host->call(item, host->menuPath(item), StatusNotifierHost::menuInterface,
                                      QStringLiteral("GetLayout"), {0, -1, QStringList()});
        QStringList out;
        for (const auto& child : qdbus_cast<DBusMenuLayout>(reply.arguments().value(1)).children) {
            const bool separator =
                child.properties.value(QStringLiteral("type")) == QStringLiteral("separator");
            // The protocol leaves out properties that have their default value, so an entry that
            // does not mention "enabled" is enabled.
            const bool enabled = child.properties.value(QStringLiteral("enabled"), true).toBool();
            out.append(separator ? QStringLiteral("-")
                                 : child.properties.value(QStringLiteral("label")).toString() +
                                       (enabled ? QString() : QStringLiteral(" (disabled)")));
        }
        return out;
    }

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    Server display;
    std::unique_ptr<QTemporaryFile> displayNumber;
    std::unique_ptr<StatusNotifierHost> host;
    Client client;
};

TEST_F(StatusTrayProcessTest, TheClientIsAnItemOfTheHostAndItsPanelDropsFromTheClick)
{
    ASSERT_TRUE(startDisplay());
    host = std::make_unique<StatusNotifierHost>();
    ASSERT_TRUE(host->claimed());
    client.start(environment);
    ASSERT_TRUE(host->waitForItems(1)) << client.errors().toStdString();
    // Signed out, the client has made no request, so no libcurl is mapped: neither the HTTP
    // module's nor one that a library of the desktop's (libproxy) would bring along.
    QFile maps(QStringLiteral("/proc/%1/maps").arg(client.process->processId()));
    ASSERT_TRUE(maps.open(QIODevice::ReadOnly));
    EXPECT_FALSE(maps.readAll().contains("/libcurl"));
    const auto item = host->items().first();
    EXPECT_EQ(host->itemProperty(item, QStringLiteral("Id")).toString(), QStringLiteral("tarvelock"));
    EXPECT_EQ(host->itemProperty(item, QStringLiteral("Title")).toString(), QStringLiteral("Tarvelock"));
    EXPECT_EQ(host->itemProperty(item, QStringLiteral("Category")).toString(),
              QStringLiteral("ApplicationStatus"));
    EXPECT_EQ(host->itemProperty(item, QStringLiteral("Status")).toString(), QStringLiteral("Active"));
    EXPECT_FALSE(host->itemProperty(item, QStringLiteral("ItemIsMenu")).toBool());
    EXPECT_EQ(qdbus_cast<DBusToolTip>(host->itemProperty(item, QStringLiteral("ToolTip"))).title,
              QStringLiteral("Tarvelock"));
    // Every property in the type the protocol gives it, which hosts insist on.
    const QMap<QString, QString> types{
        {QStringLiteral("Category"), QStringLiteral("s")},
        {QStringLiteral("Id"), QStringLiteral("s")},
        {QStringLiteral("Title"), QStringLiteral("s")},
        {QStringLiteral("Status"), QStringLiteral("s")},
        {QStringLiteral("WindowId"), QStringLiteral("i")},
        {QStringLiteral("IconThemePath"), QStringLiteral("s")},
        {QStringLiteral("IconName"), QStringLiteral("s")},
        {QStringLiteral("IconPixmap"), QStringLiteral("a(iiay)")},
        {QStringLiteral("OverlayIconName"), QStringLiteral("s")},
        {QStringLiteral("OverlayIconPixmap"), QStringLiteral("a(iiay)")},
        {QStringLiteral("AttentionIconName"), QStringLiteral("s")},
        {QStringLiteral("AttentionIconPixmap"), QStringLiteral("a(iiay)")},
        {QStringLiteral("AttentionMovieName"), QStringLiteral("s")},
        {QStringLiteral("ToolTip"), QStringLiteral("(sa(iiay)ss)")},
        {QStringLiteral("ItemIsMenu"), QStringLiteral("b")},
        {QStringLiteral("Menu"), QStringLiteral("o")},
    };
    EXPECT_EQ(host->itemPropertyTypes(item), types);
    // A host that recolours symbolic icons finds the named one beside the program it runs.
    const QString iconName = host->itemProperty(item, QStringLiteral("IconName")).toString();
    EXPECT_EQ(iconName, QStringLiteral("tarvelock-disconnected-symbolic"));
    const QDir iconFolder(host->itemProperty(item, QStringLiteral("IconThemePath")).toString());
    EXPECT_TRUE(
        iconFolder.exists(QStringLiteral("hicolor/scalable/status/") + iconName + QStringLiteral(".svg")))
        << iconFolder.path().toStdString();
    EXPECT_TRUE(iconFolder.exists(iconName + QStringLiteral(".svg")));
    QList<int> sizes;
    for (const auto& pixmap :
         qdbus_cast<DBusIconPixmapList>(host->itemProperty(item, QStringLiteral("IconPixmap")))) {
        EXPECT_EQ(pixmap.bytes.size(), pixmap.width * pixmap.height * 4);
        sizes.append(pixmap.width);
    }
    EXPECT_EQ(sizes, (QList<int>{16, 18, 22, 24, 32, 48}));
    EXPECT_EQ(menuLabels(),
              (QStringList{QStringLiteral("Show Tarvelock"), QStringLiteral("Sign in…"), QStringLiteral("-"),
                           QStringLiteral("Settings…"), QStringLiteral("Quit")}));

    // Where the host was clicked: under it at the top, above it at the bottom, on the screen.
    struct Case {
        const char* name;
        QPoint at;
        std::function<bool(QRect)> placed;
    };
    const Case cases[] = {
        {"top right", {1270, 5}, [](QRect frame) { return frame.right() == 1279 && frame.top() == 10; }},
        {"bottom left", {5, 795}, [](QRect frame) { return frame.left() == 0 && frame.bottom() == 795 - 5; }},
        {"off the screen",
         {5000, -300},
         [](QRect frame) { return frame.right() == 1279 && frame.top() == 0; }},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        ASSERT_EQ(callItem(QStringLiteral("Activate"), {row.at.x(), row.at.y()}).type(),
                  QDBusMessage::ReplyMessage);
        QList<QRect> frames;
        EXPECT_TRUE(waitUntil([&] {
            frames = visibleWindows();
            return frames.size() == 1 && row.placed(frames.first());
        })) << (frames.isEmpty() ? std::string("no window")
                                 : QStringLiteral("%1,%2 %3x%4")
                                       .arg(frames.first().x())
                                       .arg(frames.first().y())
                                       .arg(frames.first().width())
                                       .arg(frames.first().height())
                                       .toStdString());
        // A second click closes it.
        callItem(QStringLiteral("Activate"), {row.at.x(), row.at.y()});
        EXPECT_TRUE(waitUntil([&] { return visibleWindows().isEmpty(); }));
    }

    // The watcher restarts: the client registers with the new one.
    host.reset();
    host = std::make_unique<StatusNotifierHost>();
    ASSERT_TRUE(host->claimed());
    ASSERT_TRUE(host->waitForItems(1));
    EXPECT_EQ(host->items().first().service, item.service);

    // The menu opens Settings, a window with the application's icon, and quits.
    ASSERT_EQ(menuEvent(5).type(), QDBusMessage::ReplyMessage);
    std::optional<QString> settings;
    EXPECT_TRUE(waitUntil(
        [&] { return (settings = windowNamed(QStringLiteral("Tarvelock Settings"))).has_value(); }));
    if (settings) {
        EXPECT_TRUE(hasWindowIcon(*settings));
    }
    ASSERT_EQ(menuEvent(6).type(), QDBusMessage::ReplyMessage);
    ASSERT_TRUE(client.ended());
    EXPECT_EQ(client.process->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(client.process->exitCode(), 0);
}

TEST_F(StatusTrayProcessTest, OnScaledScreensTheHostsClickIsInTheScreensOwnPixels)
{
    // Two screens side by side, both at twice the scale: a click is converted about the origin of
    // the screen it is on, which only the second screen tells apart from the desktop's origin.
    ASSERT_TRUE(startDisplay(QStringLiteral("5120x1600")));
    ASSERT_FALSE(QStandardPaths::findExecutable(QStringLiteral("xrandr")).isEmpty())
        << "xrandr is missing: scripts/setup installs it";
    ASSERT_TRUE(run(QStringLiteral("xrandr"),
                    {QStringLiteral("--setmonitor"), QStringLiteral("left"),
                     QStringLiteral("2560/677x1600/423+0+0"), QStringLiteral("screen")},
                    environment));
    ASSERT_TRUE(run(QStringLiteral("xrandr"),
                    {QStringLiteral("--setmonitor"), QStringLiteral("right"),
                     QStringLiteral("2560/677x1600/423+2560+0"), QStringLiteral("none")},
                    environment));
    environment.insert(QStringLiteral("QT_SCALE_FACTOR"), QStringLiteral("2"));
    host = std::make_unique<StatusNotifierHost>();
    client.start(environment);
    ASSERT_TRUE(host->waitForItems(1)) << client.errors().toStdString();
    struct Row {
        const char* name;
        QPoint at;
    };
    // At the middle of each screen's top edge, where the pointer is: centred under the click,
    // the gap scaled with the screen.
    const Row rows[] = {{"the screen at the origin", {1280, 6}}, {"the screen beside it", {3840, 6}}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        ASSERT_TRUE(
            run(QStringLiteral("xdotool"),
                {QStringLiteral("mousemove"), QString::number(row.at.x()), QString::number(row.at.y())},
                environment)
                .has_value());
        ASSERT_EQ(callItem(QStringLiteral("Activate"), {row.at.x(), row.at.y()}).type(),
                  QDBusMessage::ReplyMessage);
        QList<QRect> frames;
        EXPECT_TRUE(waitUntil([&] {
            frames = visibleWindows();
            return frames.size() == 1 && std::abs(frames.first().center().x() - row.at.x()) <= 2 &&
                   frames.first().top() == 16;
        })) << (frames.isEmpty() ? 0 : frames.first().x())
            << "," << (frames.isEmpty() ? 0 : frames.first().y());
        // A second click closes it.
        callItem(QStringLiteral("Activate"), {row.at.x(), row.at.y()});
        EXPECT_TRUE(waitUntil([&] { return visibleWindows().isEmpty(); }));
    }
}

TEST_F(StatusTrayProcessTest, AHostSendingPointsPlacesThePanelUnderTheIcon)
{
    // A host that scales itself sends the click in points, where the pointer is.
    ASSERT_TRUE(startDisplay(QStringLiteral("2560x1600")));
    environment.insert(QStringLiteral("QT_SCALE_FACTOR"), QStringLiteral("2"));
    host = std::make_unique<StatusNotifierHost>();
    client.start(environment);
    ASSERT_TRUE(host->waitForItems(1)) << client.errors().toStdString();
    ASSERT_TRUE(run(QStringLiteral("xdotool"),
                    {QStringLiteral("mousemove"), QStringLiteral("2400"), QStringLiteral("12")}, environment)
                    .has_value());
    ASSERT_EQ(callItem(QStringLiteral("Activate"), {1200, 6}).type(), QDBusMessage::ReplyMessage);
    QList<QRect> frames;
    EXPECT_TRUE(waitUntil([&] {
        frames = visibleWindows();
        return frames.size() == 1 && frames.first().right() >= 2400 && frames.first().top() == 22;
    })) << (frames.isEmpty() ? 0 : frames.first().x())
        << "," << (frames.isEmpty() ? 0 : frames.first().y());
}

TEST_F(StatusTrayProcessTest, AHostThatStartsAfterTheClientTakesTheIconAndTheWindowGoes)
{
    ASSERT_TRUE(startDisplay());
    client.start(environment);
    ASSERT_TRUE(waitUntil([&] { return visibleWindows().size() == 1; }));
    // The panel starts after the client, as at login.
    host = std::make_unique<StatusNotifierHost>();
    ASSERT_TRUE(host->claimed());
    ASSERT_TRUE(host->waitForItems(1)) << client.errors().toStdString();
    EXPECT_TRUE(waitUntil([&] { return visibleWindows().isEmpty(); }));
    // The panel now drops from the icon, and the host's restart gets the item again.
    ASSERT_EQ(callItem(QStringLiteral("Activate"), {1270, 5}).type(), QDBusMessage::ReplyMessage);
    EXPECT_TRUE(waitUntil([&] {
        const auto frames = visibleWindows();
        return frames.size() == 1 && frames.first().right() == 1279 && frames.first().top() == 10;
    }));
    host.reset();
    host = std::make_unique<StatusNotifierHost>();
    ASSERT_TRUE(host->waitForItems(1));
    // Quit with the panel still open: its poll, asleep between two reads, winds down as the
    // client ends (the sanitizer build's leak check holds this).
    ASSERT_EQ(menuEvent(6).type(), QDBusMessage::ReplyMessage);
    ASSERT_TRUE(client.ended());
    EXPECT_EQ(client.process->exitCode(), 0) << client.errors().toStdString();
}

TEST_F(StatusTrayProcessTest, AnXEmbedTrayThatStartsAfterTheClientDocksTheIconDrawnForIt)
{
    ASSERT_TRUE(startDisplay());
    client.start(environment);
    ASSERT_TRUE(waitUntil([&] { return visibleWindows().size() == 1; }));
    // A dark tray, as tint2's and i3bar's are, which names no colour for its icons.
    Server tray;
    tray.process->setProcessEnvironment(environment);
    tray.process->start(QStringLiteral("trayer"),
                        {QStringLiteral("--edge"), QStringLiteral("top"), QStringLiteral("--align"),
                         QStringLiteral("right"), QStringLiteral("--transparent"), QStringLiteral("true"),
                         QStringLiteral("--alpha"), QStringLiteral("0"), QStringLiteral("--tint"),
                         QStringLiteral("0x202020"), QStringLiteral("--height"), QStringLiteral("24")});
    // The window goes, and the icon is a window of the client's inside the tray.
    QRect icon;
    ASSERT_TRUE(waitUntil(
        [&] {
            // One listing: the windows change between two calls while the tray docks the icon.
            const auto windows = visibleWindows();
            if (windows.size() != 1 || windows.first().height() >= 64)
                return false;
            icon = windows.first();
            return true;
        },
        15000))
        << client.errors().toStdString();
    // Its ink stands out on the tray: the brightest pixel against the most common one, the tray's.
    const QString shot = QDir(QDir::tempPath()).filePath(QStringLiteral("tray-icon.png"));
    qreal contrast = 0;
    EXPECT_TRUE(waitUntil([&] {
        const QString crop =
            QStringLiteral("%1x%2+%3+%4").arg(icon.width()).arg(icon.height()).arg(icon.x()).arg(icon.y());
        if (!run(QStringLiteral("import"),
                 {QStringLiteral("-window"), QStringLiteral("root"), QStringLiteral("-crop"), crop, shot},
                 environment))
            return false;
        const QImage image(shot);
        QHash<QRgb, int> counts;
        QColor brightest(Qt::black);
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QColor pixel = image.pixelColor(x, y);
                ++counts[pixel.rgb()];
                if (pixel.lightnessF() > brightest.lightnessF())
                    brightest = pixel;
            }
        }
        if (counts.isEmpty())
            return false;
        QRgb common = counts.constBegin().key();
        for (auto it = counts.constBegin(); it != counts.constEnd(); ++it)
            if (it.value() > counts.value(common))
                common = it.key();
        contrast = (brightest.lightnessF() + 0.05) / (QColor(common).lightnessF() + 0.05);
        return brightest.lightnessF() > QColor(common).lightnessF() + 0.3;
    })) << contrast;
}

TEST_F(StatusTrayProcessTest, WithNeitherHostNorTrayThePanelIsAWindow)
{
    ASSERT_TRUE(startDisplay());
    client.start(environment);
    EXPECT_TRUE(waitUntil([&] { return visibleWindows().size() == 1; }));
    const QString errors = client.errors();
    EXPECT_EQ(errors.count(QLatin1Char('\n')), 1) << errors.toStdString();
    EXPECT_TRUE(errors.startsWith(QStringLiteral("tarvelock: no system tray is available")))
        << errors.toStdString();
    // The window carries the application's icon for title bars and taskbars.
    const auto ids = run(QStringLiteral("xdotool"),
                         {QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--pid"),
                          QString::number(client.process->processId())},
                         environment);
    ASSERT_TRUE(ids.has_value());
    EXPECT_TRUE(hasWindowIcon(ids->trimmed()));
}

TEST_F(StatusTrayProcessTest, UnderWaylandTheItemOpensThePanelWithoutComplaint)
{
    const QString weston = QStandardPaths::findExecutable(QStringLiteral("weston"));
    if (weston.isEmpty())
        GTEST_SKIP() << "weston is not installed";
    const QString runtime = environment.value(QStringLiteral("XDG_RUNTIME_DIR"));
    ASSERT_FALSE(runtime.isEmpty());
    const QString socket = QStringLiteral("tarvelock-test-%1").arg(QCoreApplication::applicationPid());
    display.process->setProcessEnvironment(environment);
    display.process->start(weston, {QStringLiteral("--backend=headless-backend.so"),
                                    QStringLiteral("--socket=") + socket, QStringLiteral("--no-config"),
                                    QStringLiteral("--idle-time=0")});
    if (!waitUntil([&] { return QFile::exists(QDir(runtime).filePath(socket)); }, 10000))
        GTEST_SKIP() << "the headless compositor did not start: "
                     << display.process->readAllStandardError().right(400).toStdString();
    asWaylandClient(environment, socket);

    host = std::make_unique<StatusNotifierHost>();
    ASSERT_TRUE(host->claimed());
    client.start(environment);
    ASSERT_TRUE(host->waitForItems(1)) << client.errors().toStdString();
    // The accessibility bus is up before the panel opens, so that its widgets can be read.
    run(QStringLiteral(TARVELOCK_ATSPI), {QStringLiteral("dump")}, environment);
    ASSERT_EQ(callItem(QStringLiteral("Activate"), {1200, 10}).type(), QDBusMessage::ReplyMessage);
    EXPECT_TRUE(run(QStringLiteral(TARVELOCK_ATSPI),
                    {QStringLiteral("wait"), QStringLiteral("Sign in…"), QStringLiteral("20")}, environment)
                    .has_value());
    // A second click closes it.
    ASSERT_EQ(callItem(QStringLiteral("Activate"), {1200, 10}).type(), QDBusMessage::ReplyMessage);
    EXPECT_TRUE(run(QStringLiteral(TARVELOCK_ATSPI),
                    {QStringLiteral("gone"), QStringLiteral("Sign in…"), QStringLiteral("20")}, environment)
                    .has_value());
    ASSERT_EQ(menuEvent(6).type(), QDBusMessage::ReplyMessage);
    ASSERT_TRUE(client.ended());
    EXPECT_EQ(client.process->exitCode(), 0);
    // The window asked the compositor for nothing it refuses.
    const QString errors = client.errors();
    EXPECT_TRUE(errors.isEmpty()) << errors.toStdString();
}

// Under sway, which offers the layer shell, the panel hangs from the bar at the screen's corner
// nearest the click, with the gap between them, whatever point the host names.
TEST_F(StatusTrayProcessTest, UnderSwayThePanelHangsFromTheBarAtTheCornerNearestTheClick)
{
#ifndef TARVELOCK_TEST_LAYER_SHELL
    GTEST_SKIP() << "the client is built without layer-shell-qt for Qt 6, so the compositor places the panel";
#endif
    const QString sway = QStandardPaths::findExecutable(QStringLiteral("sway"));
    const QString grim = QStandardPaths::findExecutable(QStringLiteral("grim"));
    if (sway.isEmpty() || grim.isEmpty())
        GTEST_SKIP() << "sway and grim are needed: a compositor with the layer shell and its screenshots";
    const QString runtime = environment.value(QStringLiteral("XDG_RUNTIME_DIR"));
    ASSERT_FALSE(runtime.isEmpty());
    const QSize screen(1280, 800);
    const int bar = 30;
    const QRgb background = qRgb(0x20, 0x30, 0x40);
    QTemporaryFile config;
    ASSERT_TRUE(config.open());
    config.write(QStringLiteral("output * bg #203040 solid_color\n"
                                "output * resolution %1x%2\n"
                                "xwayland disable\n"
                                "bar {\n  position top\n  height %3\n  tray_output none\n}\n")
                     .arg(screen.width())
                     .arg(screen.height())
                     .arg(bar)
                     .toUtf8());
    config.close();
    QProcessEnvironment compositor = environment;
    compositor.insert(QStringLiteral("WLR_BACKENDS"), QStringLiteral("headless"));
    compositor.insert(QStringLiteral("WLR_RENDERER"), QStringLiteral("pixman"));
    compositor.insert(QStringLiteral("WLR_LIBINPUT_NO_DEVICES"), QStringLiteral("1"));
    compositor.remove(QStringLiteral("WAYLAND_DISPLAY"));
    compositor.remove(QStringLiteral("DISPLAY"));
    display.process->setProcessEnvironment(compositor);
    display.process->start(sway, {QStringLiteral("-c"), config.fileName()});
    QString socket;
    const bool started = waitUntil(
        [&] {
            const auto found = QDir(runtime).entryList({QStringLiteral("wayland-*")}, QDir::System);
            for (const auto& name : found)
                if (!name.endsWith(QLatin1String(".lock")))
                    socket = name;
            return !socket.isEmpty() || display.process->state() == QProcess::NotRunning;
        },
        10000);
    if (!started || socket.isEmpty())
        GTEST_SKIP() << "sway did not start: "
                     << display.process->readAllStandardError().right(400).toStdString();
    asWaylandClient(environment, socket);

    // The screen as grim sees it, and the box around every pixel below the bar that is not the
    // background: the panel.
    QTemporaryFile shot(QDir::tempPath() + QStringLiteral("/tarvelock-sway-XXXXXX.png"));
    ASSERT_TRUE(shot.open());
    shot.close();
    const auto panelBox = [&]() -> QRect {
        if (!run(grim, {shot.fileName()}, environment))
            return {};
        const QImage image(shot.fileName());
        QRect box;
        for (int y = bar; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if ((image.pixel(x, y) & 0xffffff) != (background & 0xffffff))
                    box |= QRect(x, y, 1, 1);
        return box;
    };

    host = std::make_unique<StatusNotifierHost>();
    ASSERT_TRUE(host->claimed());
    client.start(environment);
    ASSERT_TRUE(host->waitForItems(1)) << client.errors().toStdString();
    run(QStringLiteral(TARVELOCK_ATSPI), {QStringLiteral("dump")}, environment);

    struct Click {
        QPoint point;
        const char* corner;
    };
    // The bar is at the top: a click in the lower half hangs the panel from the screen's foot.
    for (const auto& click :
         {Click{{1200, 10}, "top right"}, Click{{40, 12}, "top left"}, Click{{40, 790}, "bottom left"}}) {
        SCOPED_TRACE(click.corner);
        ASSERT_EQ(callItem(QStringLiteral("Activate"), {click.point.x(), click.point.y()}).type(),
                  QDBusMessage::ReplyMessage);
        ASSERT_TRUE(run(QStringLiteral(TARVELOCK_ATSPI),
                        {QStringLiteral("wait"), QStringLiteral("Sign in…"), QStringLiteral("20")},
                        environment)
                        .has_value());
        QRect box;
        waitUntil([&] { return (box = panelBox()).height() > 100; }, 10000);
        ASSERT_GT(box.height(), 100) << box.x() << "," << box.y();
        if (click.point.y() < screen.height() / 2)
            EXPECT_EQ(box.top(), bar + 4);
        else
            EXPECT_EQ(box.bottom(), screen.height() - 1 - 4);
        if (click.point.x() > screen.width() / 2)
            EXPECT_EQ(box.right(), screen.width() - 1);
        else
            EXPECT_EQ(box.left(), 0);
        ASSERT_EQ(callItem(QStringLiteral("Activate"), {click.point.x(), click.point.y()}).type(),
                  QDBusMessage::ReplyMessage);
        ASSERT_TRUE(run(QStringLiteral(TARVELOCK_ATSPI),
                        {QStringLiteral("gone"), QStringLiteral("Sign in…"), QStringLiteral("20")},
                        environment)
                        .has_value());
    }
    ASSERT_EQ(menuEvent(6).type(), QDBusMessage::ReplyMessage);
    ASSERT_TRUE(client.ended());
    EXPECT_EQ(client.process->exitCode(), 0);
    const QString errors = client.errors();
    EXPECT_TRUE(errors.isEmpty()) << errors.toStdString();
}

} // namespace
