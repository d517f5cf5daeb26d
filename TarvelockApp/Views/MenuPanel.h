#pragma once

#include "TarvelockApp/Views/MenuPanelActions.h"

#include <QWidget>

class QVBoxLayout;

namespace tarvelock {

class AppModel;
class PanelBody;
class PanelFooter;
class PanelHeader;
class SignInBlock;
class TunnelController;

// The content of the window that drops down from the tray icon: who is signed in, the tunnel's
// state and switch, the Network's Devices and Services, and the actions. It keeps no state of
// its own and redraws from the app model and the tunnel controller whenever either announces
// a change. It is 620 wide and as high as its content; its window follows its height.
class MenuPanel : public QWidget {
    Q_OBJECT

public:
    static constexpr int panelWidth = 620;

    MenuPanel(AppModel& model, TunnelController& tunnel, MenuPanelActions actions, QWidget* parent = nullptr);

    PanelBody& body() const { return *m_body; }

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    void refresh();
    void orderTabStops();
    SignInBlock& signInBlock();

    AppModel& m_model;
    TunnelController& m_tunnel;
    QVBoxLayout* m_stack;
    PanelHeader* m_header;
    // Made when the panel first shows this Mac signed out: most panels never do.
    SignInBlock* m_signIn = nullptr;
    PanelBody* m_body;
    PanelFooter* m_footer;
    // The controls Tab reaches, in the order they are read.
    QList<QWidget*> m_tabStops;
};

} // namespace tarvelock
