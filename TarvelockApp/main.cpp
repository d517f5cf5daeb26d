#include "TarvelockApp/Shell/CommandLineAnswer.h"
#include "TarvelockApp/Shell/LaunchArguments.h"
#include "TarvelockApp/Shell/TarvelockApplication.h"

#include <QApplication>

int main(int argc, char** argv)
{
    const auto arguments = tarvelock::LaunchArguments::parse(argc, argv);
    if (arguments.answer)
        return tarvelock::CommandLineAnswer::print(*arguments.answer);
    // A snapshot is drawn off screen whatever the session has, so it works without a display.
    if (arguments.snapshot)
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    tarvelock::TarvelockApplication client(arguments);
    if (const auto status = client.launch())
        return *status;
    return application.exec();
}
