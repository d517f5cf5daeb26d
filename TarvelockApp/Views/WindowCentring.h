#pragma once

#include <QObject>
#include <QTimer>

class QWidget;

namespace tarvelock {

// Centres a top-level window's frame on its screen's free area. Before a window manager has
// framed the window for the first time its frame is unknown, and the manager may still place the
// window where it likes; once the frame is there, the window is centred again.
class WindowCentring : public QObject {
public:
    explicit WindowCentring(QWidget& window);

    // Centres the shown window now, and again once it is framed if it is not yet.
    void centre();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool isFramed() const;
    void centreNow();
    void stopWaiting();

    QWidget& m_window;
    static constexpr int recheckMilliseconds = 50;
    static constexpr int maximumRechecks = 40;

    bool m_waiting = false;
    // Exposed since the wait began.
    bool m_exposed = false;
    QTimer m_recheck;
    int m_rechecks = 0;
};

} // namespace tarvelock
