#pragma once

#include <QWidget>

namespace tarvelock {

class AppModel;
class TextLabel;

// The panel's body while this Mac is not signed in: an invitation and the "Sign in…" button,
// which Return presses; while the secret store cannot be read, only a line that says so.
class SignInBlock : public QWidget {
    Q_OBJECT

public:
    explicit SignInBlock(AppModel& model, QWidget* parent = nullptr);

    void refresh();

    // The block's focus stop: the "Sign in…" button.
    QWidget* tabStop() const { return m_signIn; }

private:
    AppModel& m_model;
    QWidget* m_signIn;
    TextLabel* m_title;
    TextLabel* m_text;
    TextLabel* m_locked;
    TextLabel* m_usageNote;
};

} // namespace tarvelock
