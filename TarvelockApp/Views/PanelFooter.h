#pragma once

#include "TarvelockApp/Views/MenuPanelActions.h"

#include "TarvelockCore/TaskHandle.h"

#include <QWidget>

namespace tarvelock {

class AppModel;
class PillButton;

// The panel's bottom line: "Settings…", "Sign out" while signed in, and "Quit".
class PanelFooter : public QWidget {
    Q_OBJECT

public:
    PanelFooter(AppModel& model, MenuPanelActions actions, QWidget* parent = nullptr);

    void refresh();

    // The footer's buttons in the order Tab reaches them.
    QList<QWidget*> tabStops() const { return m_stops; }

private:
    void signOut();

    AppModel& m_model;
    MenuPanelActions m_actions;
    PillButton* m_signOut;
    QList<QWidget*> m_stops;
    TaskHandle m_signOutTask;
};

} // namespace tarvelock
