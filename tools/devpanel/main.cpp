#include "tools/devpanel/DevPanelServer.h"

#include <QCoreApplication>

#include <cstdio>

#include <signal.h>
#include <sys/prctl.h>
#include <unistd.h>

using namespace tarvelock::devpanel;

int main(int argc, char** argv)
{
    // A test that crashes must not leave its Panel running: the Panel ends with the process
    // that started it. A parent gone before this line is caught by the second check.
    const pid_t parent = getppid();
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    if (getppid() != parent)
        return 0;

    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("tarvelock-devpanel"));

    QString error;
    const DevPanelOptions options = DevPanelOptions::fromArguments(QCoreApplication::arguments(), &error);
    if (!error.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 2;
    }

    DevPanelServer server(options);
    if (!options.quiet) {
        QObject::connect(&server, &DevPanelServer::logLine, [](const QString& line) {
            std::fprintf(stderr, "devpanel: %s\n", qPrintable(line));
            std::fflush(stderr);
        });
    }
    if (!server.listen()) {
        std::fprintf(stderr, "devpanel: cannot listen on 127.0.0.1:%u\n", unsigned(options.port));
        return 1;
    }
    // Tests and demos read this one line to find the Panel.
    std::printf("%s\n", qPrintable(server.baseURL()));
    std::fflush(stdout);
    return app.exec();
}
