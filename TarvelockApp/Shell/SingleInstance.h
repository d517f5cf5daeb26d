#pragma once

#include <QObject>
#include <QString>

class QLocalServer;

namespace tarvelock {

// One client per user: the first process listens on a socket in the user's runtime folder; a
// later one asks it to open its panel and then ends.
class SingleInstance : public QObject {
    Q_OBJECT

public:
    static inline const QByteArray openPanelRequest = QByteArrayLiteral("open-panel\n");

    explicit SingleInstance(QString socketPath = defaultSocketPath(), QObject* parent = nullptr);

    // True when this process is the user's first client and now listens for later ones; false
    // when a running client took the request to open its panel.
    bool claim();

    // $XDG_RUNTIME_DIR/tarvelock.socket; without a runtime folder, one named after the user in
    // the temporary folder.
    static QString defaultSocketPath();

Q_SIGNALS:
    void openPanelRequested();

private:
    bool askRunning();
    void accept();

    QString m_socketPath;
    QLocalServer* m_server;
};

} // namespace tarvelock
