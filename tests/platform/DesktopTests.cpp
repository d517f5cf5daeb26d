#include "platform/fake/FakeUrlOpener.h"
#include "platform/linux/ClipboardPasteboard.h"
#include "platform/linux/DesktopUrlOpener.h"
#include "platform/linux/GuiKeyboardModifiers.h"
#include "platform/linux/PortalAppearance.h"
#include "tests/support/WaitUntil.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QFile>
#include <QGuiApplication>
#include <QMimeData>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QThread>
#include <QWindow>

#include <gtest/gtest.h>

#include <optional>

#include <signal.h>

using namespace tarvelock;

namespace {

// The desktop portal's settings, with one colour-scheme value.
class FakePortalSettings : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Settings")

public:
    uint scheme = 0;

public Q_SLOTS:
    QDBusVariant Read(const QString& group, const QString& key)
    {
        // The value is wrapped in two variants, so a reader has to unwrap it twice, whereas
        // announce() wraps it once. Other settings get an empty string in the same double
        // wrapping.
        if (group == QStringLiteral("org.freedesktop.appearance") && key == QStringLiteral("color-scheme"))
            return QDBusVariant(QVariant::fromValue(QDBusVariant(scheme)));
        return QDBusVariant(QVariant::fromValue(QDBusVariant(QString())));
    }
};

using test::waitUntil;

} // namespace

TEST(ClipboardPasteboard, LeavesOnlyTheOnePlainString)
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    // The clipboard starts with HTML and a custom format, so the check of the formats below shows
    // that copying replaces the old content instead of adding to it. The clipboard takes ownership
    // of this object.
    auto* before = new QMimeData;
    before->setHtml(QStringLiteral("<b>old</b>"));
    before->setData(QStringLiteral("application/x-other"), "x");
    clipboard->setMimeData(before);

    ClipboardPasteboard pasteboard(*clipboard);
    pasteboard.copyString(QStringLiteral("100.64.0.7"));
    EXPECT_EQ(clipboard->text(), QStringLiteral("100.64.0.7"));
    EXPECT_EQ(clipboard->mimeData()->formats(), QStringList{QStringLiteral("text/plain")});
}

namespace {

// A folder of its own on PATH holding an xdg-open made from `body`, which can read the URL as $1
// and this folder as $folder. PATH is restored when it goes.
class FakeLauncher {
public:
    explicit FakeLauncher(const QString& body)
        : m_path(qgetenv("PATH"))
    {
        QFile script(m_folder.filePath(QStringLiteral("xdg-open")));
        EXPECT_TRUE(script.open(QIODevice::WriteOnly));
        script.write(QStringLiteral("#!/bin/sh\nfolder='%1'\n%2\n").arg(m_folder.path(), body).toUtf8());
        script.close();
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("PATH", QFile::encodeName(m_folder.path()));
    }
    ~FakeLauncher() { qputenv("PATH", m_path); }

    QString file(const QString& name) const { return m_folder.filePath(name); }

    // The lines the launcher wrote to `name` in its folder.
    QStringList lines(const QString& name) const
    {
        QFile file(m_folder.filePath(name));
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

private:
    QTemporaryDir m_folder;
    QByteArray m_path;
};

// Opens `url` and waits for the launcher's answer; nullopt when open() refused it at once.
std::optional<bool> openAndSettle(UrlOpener& opener, const QUrl& url)
{
    std::optional<bool> settled;
    bool answered = false;
    if (!opener.open(url, [&](bool opened) {
            settled = opened;
            answered = true;
        }))
        return std::nullopt;
    EXPECT_TRUE(waitUntil([&] { return answered; }, 20000)) << qPrintable(url.toString());
    return settled;
}

} // namespace

TEST(DesktopUrlOpener, OpensOnlyWebUrls)
{
    FakeLauncher launcher(QStringLiteral("echo \"$1\" >> \"$folder/urls\""));
    struct Case {
        const char* url;
        bool opened;
    };
    const Case cases[] = {
        {"https://panel.orvane.world/app", true},
        {"http://127.0.0.1:8080/verify?code=ABCD", true},
        {"HTTPS://panel.orvane.world/terms", true},
        {"file:///etc/passwd", false},
        {"mailto:someone@example.com", false},
        {"ssh://host", false},
        {"javascript:alert(1)", false},
        {"https://", false},
        {"https:panel.orvane.world", false},
        {"http:///verify", false},
        {"", false},
    };
    DesktopUrlOpener opener;
    // The fake that the model's tests use must refuse exactly what the real opener refuses.
    FakeUrlOpener fake;
    QStringList expected;
    for (const auto& c : cases) {
        const QUrl url(QString::fromLatin1(c.url));
        EXPECT_EQ(openAndSettle(opener, url), c.opened ? std::optional(true) : std::nullopt) << c.url;
        if (c.opened)
            expected.append(url.toString(QUrl::FullyEncoded));
        EXPECT_EQ(launcher.lines(QStringLiteral("urls")), expected) << c.url;
        EXPECT_EQ(fake.open(url), c.opened) << c.url;
    }
}

// xdg-open that finds no handler exits with an error (3 or 4): that is a failure to open, not a
// success. One still running after the grace, as xdg-open with a browser in the foreground is,
// has opened the page.
TEST(DesktopUrlOpener, TheLauncherSaysWhetherThePageOpened)
{
    struct Case {
        const char* name;
        const char* body;
        bool opened;
    };
    const Case cases[] = {
        {"no handler", "exit 3", false},
        {"no handler found", "exit 4", false},
        {"opened and ended", "exit 0", true},
        {"stays with the browser", "echo $$ > \"$folder/pid\"\nexec /bin/sleep 120", true},
    };
    const QUrl url(QStringLiteral("https://panel.test/verify?c=1"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FakeLauncher launcher(QString::fromLatin1(c.body));
        DesktopUrlOpener opener(std::chrono::milliseconds(500));
        EXPECT_EQ(openAndSettle(opener, url), std::optional(c.opened));
        if (const QStringList pid = launcher.lines(QStringLiteral("pid")); !pid.isEmpty()) {
            // The launcher was left running by the opener; the test ends it.
            ASSERT_EQ(kill(pid.first().toInt(), SIGTERM), 0);
        }
    }
}

TEST(PortalAppearance, ColourSchemeValues)
{
    EXPECT_EQ(PortalAppearance::fromColorScheme(1), Appearance::Kind::dark);
    EXPECT_EQ(PortalAppearance::fromColorScheme(2), Appearance::Kind::light);
    // Both 0 and an unknown value such as 7 give no kind, which leaves the choice to the caller.
    EXPECT_EQ(PortalAppearance::fromColorScheme(0), std::nullopt);
    EXPECT_EQ(PortalAppearance::fromColorScheme(7), std::nullopt);
}

// The fake portal answers from a thread and a bus connection of its own, as a separate process
// would.
class FakePortal {
public:
    // A connection opened under its own name is separate from the shared sessionBus() that the
    // test hands to PortalAppearance, so calls really cross the bus.
    explicit FakePortal(uint scheme)
        : m_bus(QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("fake-portal")))
    {
        m_settings.scheme = scheme;
        m_thread.start();
        // The object moves before it is registered, so that calls to it are delivered on the
        // portal's thread. The service name comes last: a client that sees the name then finds the
        // object already there.
        m_settings.moveToThread(&m_thread);
        m_bus.registerObject(path, &m_settings, QDBusConnection::ExportAllSlots);
        m_bus.registerService(QStringLiteral("org.freedesktop.portal.Desktop"));
    }

    ~FakePortal()
    {
        m_bus.unregisterService(QStringLiteral("org.freedesktop.portal.Desktop"));
        m_bus.unregisterObject(path);
        QDBusConnection::disconnectFromBus(QStringLiteral("fake-portal"));
        // The thread has to be finished before the members go, since destroying a running QThread
        // aborts the process.
        m_thread.quit();
        m_thread.wait();
    }

    void announce(uint scheme)
    {
        auto signal = QDBusMessage::createSignal(path, QStringLiteral("org.freedesktop.portal.Settings"),
                                                 QStringLiteral("SettingChanged"));
        signal << QStringLiteral("org.freedesktop.appearance") << QStringLiteral("color-scheme")
               << QVariant::fromValue(QDBusVariant(scheme));
        m_bus.send(signal);
    }

private:
    static inline const QString path = QStringLiteral("/org/freedesktop/portal/desktop");
    QDBusConnection m_bus;
    FakePortalSettings m_settings;
    QThread m_thread;
};

TEST(PortalAppearance, FollowsThePortalElseThePalette)
{
    auto bus = QDBusConnection::sessionBus();
    ASSERT_TRUE(bus.isConnected());

    // No portal on this bus: the offscreen palette is light.
    EXPECT_EQ(PortalAppearance(bus).current(), Appearance::Kind::light);

    // A generous bound: the portal's answer must not lose a race with a busy machine here.
    FakePortal portal(1);
    PortalAppearance appearance(bus, std::chrono::seconds(10));
    int changes = 0;
    appearance.setChangeHandler([&] { ++changes; });
    // The palette's guess holds until the answer comes, which then redraws once.
    EXPECT_EQ(appearance.current(), Appearance::Kind::light);
    ASSERT_TRUE(waitUntil([&] { return changes == 1; }));
    EXPECT_EQ(appearance.current(), Appearance::Kind::dark);

    struct Step {
        uint scheme;
        Appearance::Kind kind;
    };
    // No preference (0) leaves the choice to the palette again.
    const Step steps[] = {
        {2, Appearance::Kind::light}, {1, Appearance::Kind::dark}, {0, Appearance::Kind::light}};
    for (const auto& step : steps) {
        const int before = changes;
        portal.announce(step.scheme);
        ASSERT_TRUE(waitUntil([&] { return changes == before + 1; })) << step.scheme;
        EXPECT_EQ(appearance.current(), step.kind) << step.scheme;
    }
}

// Alt held when a press began counts for the click its release makes, even when Alt is let go
// in between; once that click is handled, it no longer counts.
TEST(GuiKeyboardModifiers, AltAtThePressCountsForItsClickOnly)
{
    GuiKeyboardModifiers keyboard;
    QWindow window;
    window.resize(40, 40);
    window.show();
    struct Probe : QObject {
        const KeyboardModifiers* keyboard = nullptr;
        std::optional<bool> atRelease;
        bool eventFilter(QObject*, QEvent* event) override
        {
            if (event->type() == QEvent::MouseButtonRelease && !atRelease)
                atRelease = keyboard->isOptionHeld();
            return false;
        }
    } probe;
    probe.keyboard = &keyboard;
    QCoreApplication::instance()->installEventFilter(&probe);
    const QPointF at(10, 10);
    QMouseEvent press(QEvent::MouseButtonPress, at, window.mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::AltModifier);
    QCoreApplication::sendEvent(&window, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, window.mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QCoreApplication::sendEvent(&window, &release);
    QCoreApplication::instance()->removeEventFilter(&probe);
    ASSERT_TRUE(probe.atRelease.has_value());
    EXPECT_TRUE(*probe.atRelease);
    QCoreApplication::processEvents();
    EXPECT_FALSE(keyboard.isOptionHeld());

    // A press without Alt clears it at once.
    QCoreApplication::sendEvent(&window, &press);
    QMouseEvent plain(QEvent::MouseButtonPress, at, window.mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(&window, &plain);
    EXPECT_FALSE(keyboard.isOptionHeld());
}

#include "DesktopTests.moc"
