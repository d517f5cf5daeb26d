#pragma once

#include <QWidget>

namespace tarvelock {

class AppModel;
class ThemedLabel;

// The panel's body while this Mac is not signed in: an invitation and the "Sign in…" button,
// which Return presses.
class SignInBlock : public QWidget {
    Q_OBJECT

public:
    explicit SignInBlock(AppModel& model, QWidget* parent = nullptr);

    void refresh();

private:
    AppModel& m_model;
    ThemedLabel* m_usageNote;
};

} // namespace tarvelock
