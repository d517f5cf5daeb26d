#pragma once

#include <QUrl>
#include <QWidget>

class QLineEdit;

namespace tarvelock {

class AppModel;
class SettingRow;

// The Settings window's content: the three setting rows, the debug Panel URL card when asked
// for, the footer links and the licence texts. What the rows show is read when the view is
// built (usage and login item) or follows the model (incoming connections).
class SettingsView : public QWidget {
    Q_OBJECT

public:
    static constexpr int fixedWidth = 520;

    SettingsView(AppModel& model, bool debug, QWidget* parent = nullptr);

    // The maker's contact page, set when the client is built.
    static const QUrl& contactURL();
    // `text` without the spaces and tabs at either end; line breaks stay.
    static QString trimmedSpacesAndTabs(const QString& text);

    SettingRow& incomingRow() const { return *m_incoming; }
    SettingRow& loginRow() const { return *m_login; }
    SettingRow& usageRow() const { return *m_usage; }
    // The debug Panel URL field; none without the debug card.
    QLineEdit* panelField() const { return m_panel; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void followModel();
    QWidget* debugCard();
    QWidget* footer();
    QWidget* licences();
    void savePanelURL();

    AppModel& m_model;
    bool m_share;
    bool m_atLogin;
    SettingRow* m_incoming;
    SettingRow* m_login;
    SettingRow* m_usage;
    QLineEdit* m_panel = nullptr;
};

} // namespace tarvelock
