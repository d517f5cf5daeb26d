#pragma once

#include <QCoreApplication>
#include <QWidget>

#include <memory>

namespace tarvelock {

class AppModel;

// The Settings window, built anew at every opening so that each one starts from the stored
// values; the one before it is closed and replaced.
class SettingsWindow {
public:
    static QString title()
    {
        return QCoreApplication::translate("tarvelock::SettingsWindow", "Tarvelock Settings");
    }

    explicit SettingsWindow(AppModel& model);
    ~SettingsWindow();

    // Builds the window, with the debug card when Alt is held now, and brings it to the front.
    void open();
    // The window of the last opening; none before the first.
    QWidget* current() const { return m_window.get(); }

private:
    AppModel& m_model;
    std::unique_ptr<QWidget> m_window;
};

} // namespace tarvelock
