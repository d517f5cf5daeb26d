#pragma once

#include "platform/UrlOpener.h"

#include <QObject>
#include <QTimer>

#include <sys/types.h>

#include <chrono>

class QSocketNotifier;

namespace tarvelock {

// One run of a URL launcher, watched until it ends. Its exit status says whether it found a
// handler; one still running after the grace has handed the URL on. It runs in a session of its
// own and is never killed: ending the client must not end the browser it started.
class LauncherProcess final : public QObject {
public:
    // False when the launcher could not be started.
    static bool start(const QString& program, const QString& argument, std::chrono::milliseconds grace,
                      UrlOpener::Settled settled, QObject* parent);
    ~LauncherProcess() override;

private:
    LauncherProcess(pid_t pid, int pidfd, std::chrono::milliseconds grace, UrlOpener::Settled settled,
                    QObject* parent);
    void reap();
    void settle(bool opened);

    pid_t m_pid;
    int m_pidfd;
    QSocketNotifier* m_exit = nullptr;
    QTimer m_grace;
    UrlOpener::Settled m_settled;
};

} // namespace tarvelock
