/*
 * Runs a program with one argument and reports through a callback whether it seems to have worked.
 * start() spawns the child and hands it to an object that deletes itself when done; a timer and a
 * notifier on the child's pidfd then race to settle() the outcome. Both work from the event loop,
 * so start() returns before the callback runs.
 */
#include "platform/linux/LauncherProcess.h"

#include <QFile>
#include <QSocketNotifier>

#include <signal.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace tarvelock {

namespace {

pid_t spawn(const QByteArray& program, const QByteArray& argument)
{
    posix_spawnattr_t attributes;
    if (posix_spawnattr_init(&attributes) != 0)
        return -1;
    sigset_t none;
    // A child inherits the signal mask of the thread that spawns it, so an empty one is set;
    // signals blocked here would otherwise stay blocked in the launcher.
    sigemptyset(&none);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGMASK);
    char* arguments[] = {const_cast<char*>(program.constData()), const_cast<char*>(argument.constData()),
                         nullptr};
    pid_t pid = -1;
    const int error = posix_spawn(&pid, program.constData(), nullptr, &attributes, arguments, environ);
    posix_spawnattr_destroy(&attributes);
    return error == 0 ? pid : -1;
}

} // namespace

bool LauncherProcess::start(const QString& program, const QString& argument, std::chrono::milliseconds grace,
                            UrlOpener::Settled settled, QObject* parent)
{
    const pid_t pid = spawn(QFile::encodeName(program), argument.toLocal8Bit());
    if (pid <= 0)
        return false;
    const int pidfd = static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
    new LauncherProcess(pid, pidfd, grace, std::move(settled), parent);
    return true;
}

LauncherProcess::LauncherProcess(pid_t pid, int pidfd, std::chrono::milliseconds grace,
                                 UrlOpener::Settled settled, QObject* parent)
    : QObject(parent)
    , m_pid(pid)
    , m_pidfd(pidfd)
    , m_settled(std::move(settled))
{
    m_grace.setSingleShot(true);
    connect(&m_grace, &QTimer::timeout, this, [this] {
        settle(true);
        // Without a way to watch the launcher, the grace is all that is known of it.
        if (m_pidfd < 0)
            deleteLater();
    });
    m_grace.start(grace);
    if (m_pidfd >= 0) {
        m_exit = new QSocketNotifier(m_pidfd, QSocketNotifier::Read, this);
        connect(m_exit, &QSocketNotifier::activated, this, &LauncherProcess::reap);
    }
}

LauncherProcess::~LauncherProcess()
{
    // A launcher that already ended is reaped; one still running is left to the system.
    waitpid(m_pid, nullptr, WNOHANG);
    if (m_pidfd >= 0)
        close(m_pidfd);
}

void LauncherProcess::reap()
{
    int status = 0;
    if (waitpid(m_pid, &status, WNOHANG) != m_pid)
        return;
    // The pidfd stays readable once the process has ended, so the notifier would keep firing until
    // the deferred deletion runs.
    m_exit->setEnabled(false);
    settle(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    deleteLater();
}

void LauncherProcess::settle(bool opened)
{
    m_grace.stop();
    // The callback is moved out before it is called, so it runs at most once: when the grace ends
    // first it gets true, and a later exit status of 1 only leads to the clean-up.
    if (auto settled = std::exchange(m_settled, {}))
        settled(opened);
}

} // namespace tarvelock
