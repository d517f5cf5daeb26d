#include "TarvelockApp/Shell/TrayItem.h"

#include "TarvelockApp/Model/AppModel.h"
#include "TarvelockApp/Shell/DropDownWindow.h"
#include "TarvelockApp/Shell/MenuBarIcon.h"

#include <QApplication>
#include <QCursor>
#include <QEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHash>
#include <QImage>
#include <QPalette>
#include <QPixmap>
#include <QScreen>
#include <QStandardPaths>
#include <QTimer>
#include <QWidget>

#include <algorithm>

namespace tarvelock {

namespace {

// How long after the watcher took the item a host that has not read its icon yet is waited for.
constexpr int hostReadWaitMs = 250;
// An XEmbed tray often moves or resizes the icon's window right after its first paint, which
// then has to be painted again; the icon counts as drawn once no paint has followed for this long.
constexpr int embeddedSettleMs = 40;

// The window Qt embeds in an XEmbed tray. The icon itself carries no name there, so the window
// gets it, as its accessible name and as the title a tray host shows for it.
QWidget* embeddedIconWindow()
{
    for (auto* widget : QApplication::topLevelWidgets()) {
        // The class is private to Qt, so it can only be recognised by its name.
        if (qstrcmp(widget->metaObject()->className(), "QSystemTrayIconSys") == 0)
            return widget;
    }
    return nullptr;
}

// The screen's own pixels from a point in them, or the point itself where no screen has it.
QPoint fromNativePixels(QPoint at)
{
    for (auto* screen : QGuiApplication::screens()) {
        const QRect logical = screen->geometry();
        const qreal ratio = screen->devicePixelRatio();
        const QRect native(logical.topLeft(), (QSizeF(logical.size()) * ratio).toSize());
        if (native.contains(at))
            return logical.topLeft() + (QPointF(at - logical.topLeft()) / ratio).toPoint();
    }
    return at;
}

// Hosts differ in the unit of the click they pass on: most send the screen's own pixels, some
// (toolkits that scale themselves) the device-independent points that windows are placed in; on
// a scaled screen the two differ, except at the screen's origin. Where the windowing system
// tells where the pointer is, the reading nearer to it wins; elsewhere a point that lies on no
// screen as points is taken as pixels, and so is any other, as most hosts send.
QPoint fromHostPoint(QPoint at)
{
    // A host may send any point; kept within reach, the sums below cannot overflow.
    at = DropDownWindow::withinReach(at);
    const QPoint asPixels = fromNativePixels(at);
    if (asPixels == at)
        return at;
    if (QGuiApplication::platformName() == QLatin1String("xcb")) {
        const QPoint pointer = QCursor::pos();
        if ((at - pointer).manhattanLength() < (asPixels - pointer).manhattanLength())
            return at;
    }
    return asPixels;
}

// The tray icon's symbolic name and the folder a host should look in for it: beside the program
// when it runs from its build folder, none when installed. No name where neither has the icon,
// so that a host draws the pixmaps rather than a missing icon.
struct StatusIcon {
    QString name;
    QString folder;
};

StatusIcon statusIcon(bool connected)
{
    const QString name = connected ? QStringLiteral("tarvelock-connected-symbolic")
                                   : QStringLiteral("tarvelock-disconnected-symbolic");
    const QString file = QStringLiteral("hicolor/scalable/status/") + name + QStringLiteral(".svg");
    const QString beside = QCoreApplication::applicationDirPath() + QStringLiteral("/icons");
    if (QFileInfo::exists(beside + QLatin1Char('/') + file))
        return {name, beside};
    if (!QStandardPaths::locate(QStandardPaths::GenericDataLocation, QStringLiteral("icons/") + file)
             .isEmpty())
        return {name, {}};
    return {};
}

} // namespace

TrayItem::TrayItem(AppModel& model, DropDownWindow& panel, Actions actions, StatusNotifierItem* item,
                   TrayForeground* foreground, QObject* parent)
    : QObject(parent)
    , m_model(model)
    , m_panel(panel)
    , m_actions(std::move(actions))
    , m_item(item)
    , m_foreground(foreground)
{
    m_settled.setSingleShot(true);
    connect(&m_settled, &QTimer::timeout, this, &TrayItem::announce);
    connect(&m_model, &AppModel::changed, this, [this] { refresh(); });
    connect(&m_menu, &QMenu::aboutToShow, this, &TrayItem::fillMenu);
    if (m_item)
        handOver(*m_item);
    // The icon is drawn in the desktop's text colour, so it is drawn again when that changes; and
    // an XEmbed tray that docks the icon paints it, which tells that it is shown.
    qApp->installEventFilter(this);
    refresh(true);
}

TrayItem::~TrayItem()
{
    // The item outlives this object and its handlers capture `this`, so they are taken back here.
    if (m_item)
        m_item->setHandlers({});
}

void TrayItem::handOver(StatusNotifierItem& item)
{
    const auto clickedAt = [this](QPoint at) { m_clicked = QRect(fromHostPoint(at), QSize(1, 1)); };
    item.setHandlers({
        .registered = [this] { itemTaken(); },
        .iconRead = [this] { announceSoon(); },
        .activate =
            [this, clickedAt](QPoint at) {
                clickedAt(at);
                m_panel.toggle(m_clicked);
            },
        .secondaryActivate =
            [this, clickedAt](QPoint at) {
                clickedAt(at);
                m_panel.open(m_clicked);
            },
        .contextMenu = [this](QPoint at) { m_menu.popup(fromHostPoint(at)); },
        .menuTriggered = [this](int id) { trigger(id); },
    });
}

bool TrayItem::show()
{
    if (m_item) {
        const bool host = m_item->hostAvailable();
        m_item->show();
        if (host)
            return true;
    }
    // Only X11 has XEmbed trays. Qt docks its icon in a tray that appears later by itself.
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return false;
    embed();
    return QSystemTrayIcon::isSystemTrayAvailable();
}

void TrayItem::embed()
{
    m_icon = std::make_unique<QSystemTrayIcon>();
    connect(m_icon.get(), &QSystemTrayIcon::activated, this, &TrayItem::activated);
    m_icon->setContextMenu(&m_menu);
    refresh(true);
    m_icon->show();
}

void TrayItem::itemTaken()
{
    // A host showing the item and a tray docking the icon would show the client twice.
    if (m_icon) {
        m_icon->hide();
        m_icon.reset();
    }
    // The host that took the item decides between the named icon and the pixmaps.
    refresh(true);
    QTimer::singleShot(hostReadWaitMs, this, &TrayItem::announce);
}

void TrayItem::openPanel()
{
    m_panel.open(anchor());
}

QRect TrayItem::anchor() const
{
    // With a status-area item this is an empty rectangle until the host has reported a first
    // click.
    return m_icon ? m_icon->geometry() : m_clicked;
}

void TrayItem::announce()
{
    if (std::exchange(m_announced, true))
        return;
    Q_EMIT shown();
}

void TrayItem::announceSoon()
{
    // What hears of it may hold the loop a while (the launch work reads the keychain), so it
    // waits until the icon's paint has been flushed or the host's read has been answered.
    if (!m_announced)
        QTimer::singleShot(0, this, &TrayItem::announce);
}

bool TrayItem::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == qApp && event->type() == QEvent::ApplicationPaletteChange)
        refresh(true);
    // The tray maps the embedded window and then it is painted; the widget never sees the
    // window's expose itself.
    if (event->type() == QEvent::Paint && m_icon && watched->isWidgetType() &&
        qstrcmp(watched->metaObject()->className(), "QSystemTrayIconSys") == 0) {
        auto* window = static_cast<QWidget*>(watched);
        window->setAccessibleName(accessibleName(m_model.isConnected()));
        window->setWindowTitle(accessibleName(m_model.isConnected()));
        if (!m_announced)
            m_settled.start(embeddedSettleMs);
        // What the tray shows behind the icon may have changed with it (a docking, a theme).
        if (!std::exchange(m_lookPending, true))
            QTimer::singleShot(0, this, &TrayItem::lookAtTray);
    }
    return QObject::eventFilter(watched, event);
}

QColor TrayItem::embeddedInk() const
{
    if (m_foreground) {
        if (const auto asked = m_foreground->color())
            return *asked;
    }
    const QColor text = QApplication::palette().color(QPalette::WindowText);
    return m_trayBackground ? MenuBarIcon::legibleInk(*m_trayBackground, text) : text;
}

void TrayItem::lookAtTray()
{
    m_lookPending = false;
    if (!m_icon)
        return;
    // A frame of pixels just around the icon: the tray's own background beside it, which the
    // icon's transparent parts show too.
    const QRect icon = m_icon->geometry();
    QScreen* screen = QGuiApplication::screenAt(icon.center());
    if (icon.isEmpty() || !screen)
        return;
    const QRect around = icon.adjusted(-2, -2, 2, 2) & screen->geometry();
    const QImage grabbed =
        screen
            ->grabWindow(0, around.x() - screen->geometry().x(), around.y() - screen->geometry().y(),
                         around.width(), around.height())
            .toImage();
    if (grabbed.isNull())
        return;
    QHash<QRgb, int> counts;
    const QRect inside = QRect(icon.topLeft() - around.topLeft(), icon.size());
    const qreal ratio = grabbed.width() / qreal(std::max(1, around.width()));
    for (int y = 0; y < grabbed.height(); ++y) {
        for (int x = 0; x < grabbed.width(); ++x) {
            if (inside.contains(QPoint(int(x / ratio), int(y / ratio))))
                continue;
            ++counts[grabbed.pixel(x, y) | 0xff000000u];
        }
    }
    if (counts.isEmpty())
        return;
    const auto most = std::max_element(counts.constKeyValueBegin(), counts.constKeyValueEnd(),
                                       [](const auto& a, const auto& b) { return a.second < b.second; });
    m_trayBackground = QColor::fromRgb((*most).first);
    refresh();
}

void TrayItem::refresh(bool force)
{
    if (m_item)
        m_item->setMenu(menuEntries());
    if (!m_item && !m_icon)
        return;
    const bool connected = m_model.isConnected();
    // In an XEmbed tray the icon is drawn for the tray it sits in; a host of status items draws
    // the named icon in its own colours, and the pixmaps are for hosts that do not.
    const QColor ink = m_icon ? embeddedInk() : QApplication::palette().color(QPalette::WindowText);
    if (!force && m_drawnConnected == connected && m_drawnInk == ink)
        return;
    m_drawnConnected = connected;
    m_drawnInk = ink;
    if (!m_icon) {
        // A host that draws icons as they are, whatever its panel's colour, gets a light icon
        // ringed in black, which stands out on a dark panel, a light one and a coloured one.
        const bool recolours = m_item->hostRecoloursIcons();
        const StatusIcon named = recolours ? statusIcon(connected) : StatusIcon{};
        const auto pixmaps =
            recolours
                ? MenuBarIcon::hostPixmaps(connected, ink, qApp->devicePixelRatio())
                : MenuBarIcon::hostPixmaps(connected, Qt::white, qApp->devicePixelRatio(), QColor(Qt::black));
        m_item->setLook(
            {accessibleName(connected), accessibleName(connected), pixmaps, named.name, named.folder});
        return;
    }
    m_icon->setIcon(MenuBarIcon::icon(connected, ink, qApp->devicePixelRatio()));
    m_icon->setToolTip(accessibleName(connected));
    if (auto* window = embeddedIconWindow()) {
        window->setAccessibleName(accessibleName(connected));
        window->setWindowTitle(accessibleName(connected));
    }
}

void TrayItem::activated(QSystemTrayIcon::ActivationReason reason)
{
    if (reason == QSystemTrayIcon::Trigger || reason == QSystemTrayIcon::DoubleClick)
        m_panel.toggle(m_icon->geometry());
}

QList<StatusNotifierItem::MenuEntry> TrayItem::menuEntries() const
{
    QList<StatusNotifierItem::MenuEntry> entries{{showPanelEntry, tr("Show Tarvelock")}};
    if (m_model.device())
        entries.append({connectEntry, m_model.isConnected() ? tr("Disconnect") : tr("Connect")});
    else if (!m_model.keychainLocked())
        entries.append({signInEntry, tr("Sign in…")});
    entries.append({separatorEntry, {}, true, true});
    entries.append({settingsEntry, tr("Settings…")});
    entries.append({quitEntry, tr("Quit")});
    return entries;
}

void TrayItem::trigger(int id)
{
    switch (id) {
    case showPanelEntry:
        openPanel();
        break;
    case connectEntry:
        // The choice may come from a menu built before the model changed, so the device is looked
        // up again and an outdated entry does nothing.
        if (m_model.device())
            m_model.setConnected(!m_model.isConnected());
        break;
    case signInEntry:
        if (!m_model.device())
            m_model.beginSignIn();
        break;
    case settingsEntry:
        m_actions.openSettings();
        break;
    case quitEntry:
        m_actions.quit();
        break;
    default:
        break;
    }
}

void TrayItem::fillMenu()
{
    // Runs each time the local menu is about to open, so its entries match the model at that
    // moment.
    m_menu.clear();
    for (const auto& entry : menuEntries()) {
        if (entry.separator) {
            m_menu.addSeparator();
            continue;
        }
        const int id = entry.id;
        m_menu.addAction(entry.label, this, [this, id] { trigger(id); })->setEnabled(entry.enabled);
    }
}

} // namespace tarvelock
