#pragma once

#include <QWidget>

namespace tarvelock {

class AppModel;
class SignInView;
class WindowCentring;

// The one sign-in window of the process: created on first use and kept. Hiding it is how it
// closes; its close button only hides it too and leaves the model as it is. The window follows
// the height of its content, growing and shrinking about its centre, and the user can move it
// by dragging its background.
class SignInWindow : public QWidget {
    Q_OBJECT

public:
    static QString title() { return tr("Sign in to Tarvelock"); }

    explicit SignInWindow(AppModel& model);

    SignInView& view() const { return *m_view; }

    // Shows the window centred on its screen, in front, with the keyboard focus.
    void present();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    SignInView* m_view;
    WindowCentring* m_centring;
};

} // namespace tarvelock
