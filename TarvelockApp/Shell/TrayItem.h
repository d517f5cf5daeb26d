#pragma once

#include "platform/StatusNotifierItem.h"
#include "platform/TrayForeground.h"

#include <QMenu>
#include <QObject>
#include <QSystemTrayIcon>
#include <QTimer>

#include <functional>
#include <memory>
#include <optional>

namespace tarvelock {

class AppModel;
class DropDownWindow;

// The client's tray icon: the drawn lane, dimmed unless connected, with its accessible name; a
// click drops the panel down, and a right-click menu offers what desktops without a left click
// need. Where a status-area host watches for items it is one of those; otherwise, on X11, an
// XEmbed icon. Either may come after the client: the item is registered with any watcher that
// appears, and the XEmbed icon docks in any tray that appears; once the item is taken, an XEmbed
// icon shown meanwhile goes.
class TrayItem : public QObject {
    Q_OBJECT

public:
    static QString connectedName() { return tr("Tarvelock, connected"); }
    // The product's name alone, which no language translates.
    static QString disconnectedName() { return QStringLiteral("Tarvelock"); }

    struct Actions {
        std::function<void()> openSettings;
        std::function<void()> quit;
    };

    // The right-click menu's entries; each keeps its id while the model changes.
    enum MenuId { showPanelEntry = 1, connectEntry, signInEntry, separatorEntry, settingsEntry, quitEntry };

    // `item`, when given, is the status-area item that stands for the icon; `foreground`, when
    // given, tells the colour an XEmbed tray asks for. Both outlive this.
    TrayItem(AppModel& model, DropDownWindow& panel, Actions actions, StatusNotifierItem* item = nullptr,
             TrayForeground* foreground = nullptr, QObject* parent = nullptr);
    ~TrayItem() override;

    // Whether a tray shows the icon now; otherwise it appears when a tray or watcher does, and
    // shown() tells.
    bool show();
    // Opens the panel under the icon (a second client asks for this).
    void openPanel();

    static QString accessibleName(bool connected) { return connected ? connectedName() : disconnectedName(); }

    // The menu for the model as it is now.
    QList<StatusNotifierItem::MenuEntry> menuEntries() const;
    void trigger(int id);

Q_SIGNALS:
    // The tray shows the icon, and the loop is free again: the XEmbed tray has had it drawn (and
    // painted nothing more for a moment), or
    // the host has been answered its read of the icon (or the watcher took the item and the host
    // did not read it within a short wait).
    void shown();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void refresh(bool force = false);
    void activated(QSystemTrayIcon::ActivationReason reason);
    void fillMenu();
    void handOver(StatusNotifierItem& item);
    void embed();
    void itemTaken();
    void announce();
    void announceSoon();
    QRect anchor() const;
    QColor embeddedInk() const;
    void lookAtTray();

    AppModel& m_model;
    DropDownWindow& m_panel;
    Actions m_actions;
    StatusNotifierItem* m_item;
    TrayForeground* m_foreground;
    // The XEmbed tray's background beside the icon, as last seen on the screen.
    std::optional<QColor> m_trayBackground;
    bool m_lookPending = false;
    std::unique_ptr<QSystemTrayIcon> m_icon;
    QMenu m_menu;
    std::optional<bool> m_drawnConnected;
    QColor m_drawnInk;
    bool m_announced = false;
    // Restarted by each paint of the embedded icon until the icon is announced.
    QTimer m_settled;
    // Where the host last said the user clicked the item; the panel drops down from there.
    QRect m_clicked;
};

} // namespace tarvelock
