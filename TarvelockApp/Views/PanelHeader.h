#pragma once

#include <QPointer>
#include <QWidget>

class QHBoxLayout;

namespace tarvelock {

class AddressChip;
class AppModel;
class Avatar;
class ElidedLabel;
class PillButton;
class StatusDot;
class OneLineLabel;
class TextLabel;
class Toggle;
class TunnelController;

// The menu panel's top line: who is signed in, this Mac's address, the tunnel's state with the
// connect switch, and the button that opens the console.
class PanelHeader : public QWidget {
    Q_OBJECT

public:
    static constexpr int identityMinimumWidth = 120;

    PanelHeader(AppModel& model, TunnelController& tunnel, QWidget* parent = nullptr);

    // Shows the current values of the app model and the tunnel controller.
    void refresh();

    // Who is signed in and the tunnel's state, as a screen reader says them.
    QString spokenSummary() const;

    // The header's focus stops in the order Tab reaches them.
    QList<QWidget*> tabStops() const;

private:
    void openConsole();
    void showChip(const QString* address);

    AppModel& m_model;
    TunnelController& m_tunnel;
    QHBoxLayout* m_layout;
    Avatar* m_avatar;
    QWidget* m_identity;
    ElidedLabel* m_name;
    ElidedLabel* m_email;
    TextLabel* m_title;
    TextLabel* m_subtitle;
    QPointer<AddressChip> m_chip;
    QWidget* m_status;
    StatusDot* m_dot;
    OneLineLabel* m_statusText;
    Toggle* m_switch;
    PillButton* m_console;
};

} // namespace tarvelock
