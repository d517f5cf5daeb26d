#include "TarvelockApp/Shell/TarvelockApplication.h"

#include "TarvelockApp/Model/AppModel.h"
#include "TarvelockApp/Shell/DropDownWindow.h"
#include "TarvelockApp/Shell/LaunchWork.h"
#include "TarvelockApp/Shell/SingleInstance.h"
#include "TarvelockApp/Shell/Snapshot.h"
#include "TarvelockApp/Shell/TrayItem.h"
#include "TarvelockApp/Style/AccessibleButton.h"
#include "TarvelockApp/Style/Avatar.h"
#include "TarvelockApp/Style/StyleAppearance.h"
#include "TarvelockApp/Views/MenuPanel.h"
#include "TarvelockApp/Views/SettingsWindow.h"
#include "TarvelockApp/Views/SignInWindow.h"

#include "platform/linux/DBusStatusNotifierItem.h"
#include "platform/linux/FileWrites.h"
#include "platform/linux/SettingsUserDefaults.h"
#include "platform/linux/X11TrayForeground.h"
#include "platform/linux/XdgAutostartLoginItems.h"

#include <QApplication>
#include <QIcon>
#include <QTimer>
#include <QVBoxLayout>

#include <cstdio>
#include <memory>
#include <utility>

namespace tarvelock {

TarvelockApplication::TarvelockApplication(LaunchArguments arguments, QObject* parent)
    : QObject(parent)
    , m_arguments(std::move(arguments))
{
    AccessibleButton::install();
}

TarvelockApplication::~TarvelockApplication() = default;

std::optional<int> TarvelockApplication::launch()
{
    QGuiApplication::setDesktopFileName(QStringLiteral("tarvelock"));
    if (m_arguments.snapshot) {
        launchSnapshot();
        return std::nullopt;
    }
    return launchClient();
}

void TarvelockApplication::launchSnapshot()
{
    // The model is only built: nothing is loaded, started, sent or registered.
    auto& model = AppModel::shared();
    StyleAppearance::shared().hold(m_arguments.dark ? Appearance::Kind::dark : Appearance::Kind::light);
    m_snapshot = std::make_unique<Snapshot>(model, *m_arguments.snapshot);
    m_snapshot->start();
}

void TarvelockApplication::setWindowIcon()
{
    // Title bars and taskbars show the application's icon: the theme's where it has one, else
    // the program's own. It is set before the first window that a window manager lists: the
    // icon's pixmaps and the image plugins that read them stay resident once made, and a client
    // that lives in the tray may never show such a window.
    static bool set = false;
    if (std::exchange(set, true))
        return;
    QIcon own;
    for (const int size : {16, 22, 32, 48, 64, 128, 256})
        own.addFile(QStringLiteral(":/icons/%1/tarvelock.png").arg(size), QSize(size, size));
    QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral("tarvelock"), own));
}

std::optional<int> TarvelockApplication::launchClient()
{
    m_instance = std::make_unique<SingleInstance>();
    if (!m_instance->claim())
        return m_instance->foundBusyClient() ? 1 : 0;

    // This is the user's one client now, so a new file beside its own files is what a write left
    // when an earlier client ended in the middle of it.
    FileWrites::removeLeftovers(SettingsUserDefaults::defaultFilePath());
    FileWrites::removeLeftovers(XdgAutostartLoginItems(QCoreApplication::applicationFilePath()).entryPath());

    auto& model = AppModel::shared();
    Avatar::setPictureLoader(
        [&model](QUrl url, CancelToken token) { return model.fetchPicture(url, token); });

    // The sign-in window is made on first use and then kept for the process.
    model.setSignInWindowOperations(
        [this, &model] {
            if (!m_signInWindow) {
                setWindowIcon();
                m_signInWindow = std::make_unique<SignInWindow>(model);
            }
            m_signInWindow->present();
        },
        [this] {
            if (m_signInWindow)
                m_signInWindow->hide();
        });
    m_settingsWindow = std::make_unique<SettingsWindow>(model);

    const auto makePanel = [this, &model] {
        return new MenuPanel(model, model.tunnel(),
                             MenuPanelActions{[this] { openSettings(); }, [] { QCoreApplication::quit(); }});
    };
    // A status-area host is what most desktops have, on X11 and on Wayland; an XEmbed tray is
    // what older X11 panels have. At login the client often starts before either: the panel is
    // a window until one takes the icon, and then moves, as it is, into the drop-down.
    m_statusItem = std::make_unique<DBusStatusNotifierItem>();
    m_trayForeground = std::make_unique<X11TrayForeground>();
    m_dropDown = std::make_unique<DropDownWindow>([this, makePanel] {
        if (m_panelWindow) {
            auto* panel = m_panelWindow->findChild<MenuPanel*>(QString(), Qt::FindDirectChildrenOnly);
            if (panel)
                return static_cast<QWidget*>(panel);
        }
        return static_cast<QWidget*>(makePanel());
    });
    // With no status held (the first opening), the status is asked for as the user opens the
    // drop-down, so that the answer is on its way while the panel is made and shown. A panel that
    // holds the last status paints it first and asks when shown: reading a large answer holds the
    // event loop, and the paint would wait for it.
    m_dropDown->setOpening([&model] {
        if (!model.engine())
            model.startPolling();
    });
    m_tray = std::make_unique<TrayItem>(
        model, *m_dropDown, TrayItem::Actions{[this] { openSettings(); }, [] { QCoreApplication::quit(); }},
        m_statusItem.get(), m_trayForeground.get());
    if (m_tray->show()) {
        QApplication::setQuitOnLastWindowClosed(false);
    } else {
        std::fputs("tarvelock: no system tray is available; the panel opens in a window instead\n", stderr);
        setWindowIcon();
        StyleAppearance::shared().follow(model.appearance());
        // Without a tray the window is the client: closing the last window ends it.
        m_panelWindow = std::make_unique<QWidget>();
        m_panelWindow->setWindowTitle(QStringLiteral("Tarvelock"));
        auto* layout = new QVBoxLayout(m_panelWindow.get());
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSizeConstraint(QLayout::SetFixedSize);
        layout->addWidget(makePanel());
        m_panelWindow->show();
        connect(m_tray.get(), &TrayItem::shown, this, &TarvelockApplication::trayArrived);
    }
    connect(m_instance.get(), &SingleInstance::openPanelRequested, this, &TarvelockApplication::openPanel);

    // The launch work reads the keychain while the event loop waits, so it runs once the tray
    // has drawn the icon, or after a second for a tray that never says so.
    auto launched = std::make_shared<bool>(false);
    const auto launchWork = [this, &model, launched] {
        if (std::exchange(*launched, true))
            return;
        // Styling the tool tips loads the font database; the tray's icon comes first, and no tip
        // has been shown yet.
        if (!m_panelWindow)
            StyleAppearance::shared().follow(model.appearance());
        LaunchWork::run(model);
    };
    if (!m_panelWindow) {
        connect(m_tray.get(), &TrayItem::shown, this, launchWork);
        QTimer::singleShot(1000, this, launchWork);
    } else {
        QTimer::singleShot(0, this, launchWork);
    }
    return std::nullopt;
}

void TarvelockApplication::trayArrived()
{
    if (!m_panelWindow)
        return;
    QApplication::setQuitOnLastWindowClosed(false);
    m_panelWindow->hide();
    // The drop-down takes the window's panel with what it shows (a find typed, a row scrolled
    // to), and opens when the icon is clicked.
    m_dropDown->makeContent();
    m_panelWindow.reset();
}

void TarvelockApplication::openSettings()
{
    if (m_dropDown)
        m_dropDown->hide();
    setWindowIcon();
    m_settingsWindow->open();
}

void TarvelockApplication::openPanel()
{
    if (!m_panelWindow) {
        m_tray->openPanel();
        return;
    }
    m_panelWindow->show();
    m_panelWindow->raise();
    m_panelWindow->activateWindow();
}

} // namespace tarvelock
