#include "TarvelockApp/Shell/CommandLineAnswer.h"
#include "TarvelockApp/Shell/LaunchArguments.h"
#include "TarvelockApp/Shell/TarvelockApplication.h"
#include "TarvelockApp/Shell/Translations.h"

#include <QApplication>

#include <csignal>

#include <sys/prctl.h>
#include <sys/resource.h>

int main(int argc, char** argv)
{
    // A file-size limit then fails the write that reaches it (EFBIG), which every write checks,
    // instead of ending the process with a half-written file beside the old one.
    ::signal(SIGXFSZ, SIG_IGN);
#ifndef TARVELOCK_SANITIZE
    // A core dump of a signed-in client would hold its device token. The sanitizer build keeps
    // dumps: its leak check stops the threads through ptrace, which an undumpable process refuses.
    ::prctl(PR_SET_DUMPABLE, 0);
    const rlimit noCoreFile{0, 0};
    ::setrlimit(RLIMIT_CORE, &noCoreFile);
#endif
    const auto arguments = tarvelock::LaunchArguments::parse(argc, argv);
    if (arguments.answer) {
        const QCoreApplication application(argc, argv);
        const tarvelock::Translations translations;
        return tarvelock::CommandLineAnswer::print(*arguments.answer);
    }
    // A snapshot is drawn off screen whatever the session has, so it works without a display.
    if (arguments.snapshot)
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    const tarvelock::Translations translations;
    int status = 0;
    {
        tarvelock::TarvelockApplication client(arguments);
        if (const auto answer = client.launch())
            return *answer;
        status = application.exec();
    }
    // The client cancelled its tasks as it went (a poll asleep while the panel was open); each
    // ends in the loop's next turn, so give them that turn rather than leave them suspended.
    QCoreApplication::processEvents(QEventLoop::AllEvents, 100);
    return status;
}
