#pragma once

#include "TarvelockApp/Shell/LaunchArguments.h"

#include <QObject>

#include <memory>
#include <optional>

class QWidget;

namespace tarvelock {

class AppModel;
class DropDownWindow;
class SettingsWindow;
class SignInWindow;
class SingleInstance;
class Snapshot;
class StatusNotifierItem;
class TrayForeground;
class TrayItem;

// The process's application: a snapshot when the command line asks for one; otherwise the
// user's one client, with its tray item, its panel, its windows and the launch work.
class TarvelockApplication : public QObject {
    Q_OBJECT

public:
    explicit TarvelockApplication(LaunchArguments arguments, QObject* parent = nullptr);
    ~TarvelockApplication() override;

    // Sets the process up inside the running QApplication; an exit status when it has nothing
    // more to do (another client took over), none when the event loop should run.
    std::optional<int> launch();

private:
    void launchSnapshot();
    std::optional<int> launchClient();
    static void setWindowIcon();
    void trayArrived();
    void openSettings();
    void openPanel();

    LaunchArguments m_arguments;
    std::unique_ptr<SingleInstance> m_instance;
    std::unique_ptr<Snapshot> m_snapshot;
    std::unique_ptr<SignInWindow> m_signInWindow;
    std::unique_ptr<SettingsWindow> m_settingsWindow;
    std::unique_ptr<DropDownWindow> m_dropDown;
    std::unique_ptr<StatusNotifierItem> m_statusItem;
    std::unique_ptr<TrayForeground> m_trayForeground;
    // While no tray shows the icon, the panel lives in a normal window instead.
    std::unique_ptr<QWidget> m_panelWindow;
    std::unique_ptr<TrayItem> m_tray;
};

} // namespace tarvelock
