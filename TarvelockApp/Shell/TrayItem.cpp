#include "TarvelockApp/Shell/TrayItem.h"

#include "TarvelockApp/Model/AppModel.h"
#include "TarvelockApp/Shell/DropDownWindow.h"
#include "TarvelockApp/Shell/MenuBarIcon.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QPalette>
#include <QScreen>
#include <QTimer>
#include <QWidget>

namespace tarvelock {

namespace {

// How long after the watcher took the item a host that has not read its icon yet is waited for.
constexpr int hostReadWaitMs = 250;

// The window Qt embeds in an XEmbed tray. The icon itself carries no name there, so the window
// gets it, as its accessible name and as the title a tray host shows for it.
QWidget* embeddedIconWindow()
{
    for (auto* widget : QApplication::topLevelWidgets()) {
        if (qstrcmp(widget->metaObject()->className(), "QSystemTrayIconSys") == 0)
            return widget;
    }
    return nullptr;
}

// A host gives the click in the screen's own pixels, and windows are placed in device-independent
// ones; on a scaled screen the two differ, except at the screen's origin.
QPoint fromHostPixels(QPoint at)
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

} // namespace

TrayItem::TrayItem(AppModel& model, DropDownWindow& panel, Actions actions, StatusNotifierItem* item,
                   QObject* parent)
    : QObject(parent)
    , m_model(model)
    , m_panel(panel)
    , m_actions(std::move(actions))
    , m_item(item)
{
    connect(&m_model, &AppModel::changed, this, [this] { refresh(); });
    connect(&m_menu, &QMenu::aboutToShow, this, &TrayItem::fillMenu);
    if (m_item) {
        handOver(*m_item);
    } else {
        m_icon = std::make_unique<QSystemTrayIcon>();
        connect(m_icon.get(), &QSystemTrayIcon::activated, this, &TrayItem::activated);
        m_icon->setContextMenu(&m_menu);
    }
    // The icon is drawn in the desktop's text colour, so it is drawn again when that changes.
    qApp->installEventFilter(this);
    refresh(true);
}

TrayItem::~TrayItem()
{
    if (m_item)
        m_item->setHandlers({});
}

void TrayItem::handOver(StatusNotifierItem& item)
{
    const auto clickedAt = [this](QPoint at) { m_clicked = QRect(fromHostPixels(at), QSize(1, 1)); };
    item.setHandlers({
        .registered = [this] { QTimer::singleShot(hostReadWaitMs, this, &TrayItem::announce); },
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
        .contextMenu = [this](QPoint at) { m_menu.popup(fromHostPixels(at)); },
        .menuTriggered = [this](int id) { trigger(id); },
    });
}

void TrayItem::show()
{
    if (m_item) {
        m_item->show();
        return;
    }
    m_icon->show();
    refresh(true);
    if (auto* window = embeddedIconWindow()) {
        // The tray maps the embedded window and then it is painted; the widget never sees the
        // window's expose itself.
        m_embedded = window;
        window->installEventFilter(this);
    } else {
        announceSoon();
    }
}

void TrayItem::openPanel()
{
    m_panel.open(anchor());
}

QRect TrayItem::anchor() const
{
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
    if (watched == m_embedded && event->type() == QEvent::Paint) {
        m_embedded->removeEventFilter(this);
        m_embedded = nullptr;
        announceSoon();
    }
    return QObject::eventFilter(watched, event);
}

void TrayItem::refresh(bool force)
{
    if (m_item)
        m_item->setMenu(menuEntries());
    const bool connected = m_model.isConnected();
    if (!force && m_drawnConnected == connected)
        return;
    m_drawnConnected = connected;
    const QColor ink = QApplication::palette().color(QPalette::WindowText);
    if (m_item) {
        m_item->setLook({accessibleName(connected), accessibleName(connected),
                         MenuBarIcon::hostPixmaps(connected, ink, qApp->devicePixelRatio())});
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
    else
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
