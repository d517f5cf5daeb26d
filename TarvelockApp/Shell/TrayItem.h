#pragma once

#include <QMenu>
#include <QObject>
#include <QSystemTrayIcon>

#include <functional>

namespace tarvelock {

class AppModel;
class DropDownWindow;

// The client's tray icon: the drawn lane, dimmed unless connected, with its accessible name; a
// click drops the panel down, and a right-click menu offers what desktops without a left click
// need.
class TrayItem : public QObject {
    Q_OBJECT

public:
    static inline const QString connectedName = QStringLiteral("Tarvelock, connected");
    static inline const QString disconnectedName = QStringLiteral("Tarvelock");

    struct Actions {
        std::function<void()> openSettings;
        std::function<void()> quit;
    };

    TrayItem(AppModel& model, DropDownWindow& panel, Actions actions, QObject* parent = nullptr);

    void show();
    // Opens the panel under the icon (a second client asks for this).
    void openPanel();

    static QString accessibleName(bool connected) { return connected ? connectedName : disconnectedName; }

Q_SIGNALS:
    // The tray has drawn the icon (or, for a tray that shows no window of ours, it was handed over).
    void shown();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void refresh(bool force = false);
    void activated(QSystemTrayIcon::ActivationReason reason);
    void fillMenu();

    AppModel& m_model;
    DropDownWindow& m_panel;
    Actions m_actions;
    QSystemTrayIcon m_icon;
    QMenu m_menu;
    std::optional<bool> m_drawnConnected;
    QObject* m_embedded = nullptr;
};

} // namespace tarvelock
