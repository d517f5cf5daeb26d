#include "TarvelockApp/Shell/TrayItem.h"

#include "TarvelockApp/Model/AppModel.h"
#include "TarvelockApp/Shell/DropDownWindow.h"
#include "TarvelockApp/Shell/MenuBarIcon.h"

#include <QApplication>
#include <QEvent>
#include <QPalette>
#include <QTimer>
#include <QWidget>

namespace tarvelock {

namespace {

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

} // namespace

TrayItem::TrayItem(AppModel& model, DropDownWindow& panel, Actions actions, QObject* parent)
    : QObject(parent)
    , m_model(model)
    , m_panel(panel)
    , m_actions(std::move(actions))
{
    connect(&m_model, &AppModel::changed, this, [this] { refresh(); });
    connect(&m_icon, &QSystemTrayIcon::activated, this, &TrayItem::activated);
    connect(&m_menu, &QMenu::aboutToShow, this, &TrayItem::fillMenu);
    m_icon.setContextMenu(&m_menu);
    // The icon is drawn in the desktop's text colour, so it is drawn again when that changes.
    qApp->installEventFilter(this);
    refresh(true);
}

void TrayItem::show()
{
    m_icon.show();
    refresh(true);
    if (auto* window = embeddedIconWindow()) {
        m_embedded = window;
        window->installEventFilter(this);
    } else {
        QTimer::singleShot(0, this, &TrayItem::shown);
    }
}

void TrayItem::openPanel()
{
    m_panel.open(m_icon.geometry());
}

bool TrayItem::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == qApp && event->type() == QEvent::ApplicationPaletteChange)
        refresh(true);
    if (watched == m_embedded && event->type() == QEvent::Expose) {
        m_embedded->removeEventFilter(this);
        m_embedded = nullptr;
        Q_EMIT shown();
    }
    return QObject::eventFilter(watched, event);
}

void TrayItem::refresh(bool force)
{
    const bool connected = m_model.isConnected();
    if (!force && m_drawnConnected == connected)
        return;
    m_drawnConnected = connected;
    const QColor ink = QApplication::palette().color(QPalette::WindowText);
    m_icon.setIcon(MenuBarIcon::icon(connected, ink, qApp->devicePixelRatio()));
    m_icon.setToolTip(accessibleName(connected));
    if (auto* window = embeddedIconWindow()) {
        window->setAccessibleName(accessibleName(connected));
        window->setWindowTitle(accessibleName(connected));
    }
}

void TrayItem::activated(QSystemTrayIcon::ActivationReason reason)
{
    if (reason == QSystemTrayIcon::Trigger || reason == QSystemTrayIcon::DoubleClick)
        m_panel.toggle(m_icon.geometry());
}

void TrayItem::fillMenu()
{
    m_menu.clear();
    m_menu.addAction(tr("Show Tarvelock"), this, &TrayItem::openPanel);
    if (m_model.device()) {
        const bool connected = m_model.isConnected();
        m_menu.addAction(connected ? tr("Disconnect") : tr("Connect"), this,
                         [this, connected] { m_model.setConnected(!connected); });
    } else {
        m_menu.addAction(tr("Sign in…"), this, [this] { m_model.beginSignIn(); });
    }
    m_menu.addSeparator();
    m_menu.addAction(tr("Settings…"), this, [this] { m_actions.openSettings(); });
    m_menu.addAction(tr("Quit"), this, [this] { m_actions.quit(); });
}

} // namespace tarvelock
