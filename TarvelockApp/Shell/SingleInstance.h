#pragma once

#include <QList>
#include <QObject>
#include <QString>

class QSocketNotifier;

namespace tarvelock {

// One client per user: the first process listens on a socket in a folder only its user can
// enter; a later one asks it to open its panel and then ends. Both ends check that the other
// runs as the same user. The listener keeps a few short connections at a time, each for one
// request of at most a line, and keeps listening when the process runs out of descriptors.
class SingleInstance : public QObject {
    Q_OBJECT

public:
    static inline const QByteArray openPanelRequest = QByteArrayLiteral("open-panel\n");
    static constexpr int longestRequest = 64;
    static constexpr int idleMilliseconds = 1000;
    static constexpr int mostConnections = 8;

    // Listens or asks on "tarvelock.socket" in `folder`.
    explicit SingleInstance(QString folder = defaultFolder(), QObject* parent = nullptr);
    ~SingleInstance() override;

    // True when this process is the user's first client and now listens for later ones, or when
    // it cannot tell and runs on its own; false when a running client took the request to open
    // its panel, or lives but did not take it in time (standard error then says so, and the
    // socket stays that client's).
    bool claim();

    bool isListening() const { return m_listener >= 0; }
    // Whether claim() found a client that lives but did not take the request.
    bool foundBusyClient() const { return m_busy; }
    QString socketPath() const;

    // $XDG_RUNTIME_DIR when it is a folder of the user's own that nobody else may enter;
    // otherwise "tarvelock-UID" in the temporary folder, made for the purpose.
    static QString defaultFolder();
    // Whether `folder` is a real folder (not a link) of this user's that nobody else may enter.
    static bool isPrivateFolder(const QString& folder);

Q_SIGNALS:
    void openPanelRequested();

private:
    enum class Running { tookRequest, busy, gone, unsure };

    Running askRunning();
    bool listen();
    void acceptPending();
    int acceptOne();
    bool answerAtOnce(int fd);
    bool answer(const QByteArray& received, bool ended);
    void serve(int fd);
    void drop(QSocketNotifier* connection);

    QString m_folder;
    int m_listener = -1;
    // Kept open to be given up when descriptors run out, so that the connection waiting can
    // still be taken and closed instead of waking the listener again and again.
    int m_spare = -1;
    QSocketNotifier* m_notifier = nullptr;
    // The connections whose request has not all come yet, oldest first, each watched on its
    // descriptor.
    QList<QSocketNotifier*> m_connections;
    bool m_busy = false;
};

} // namespace tarvelock
