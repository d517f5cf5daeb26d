/*
 * Turns the answer picked from the launch arguments into bytes, writes them to standard output in
 * one go and reports through the return value whether the write and the flush both succeeded.
 */
#include "TarvelockApp/Shell/CommandLineAnswer.h"

#include <QByteArray>
#include <QCoreApplication>

#include <cstdio>

namespace tarvelock {

namespace {

QByteArray text(LaunchArguments::Answer answer)
{
    switch (answer) {
    case LaunchArguments::Answer::version:
        // The macro must expand to a string literal, since it is joined to its neighbours at
        // compile time; this line is neither translated nor converted to the locale's encoding.
        return QByteArrayLiteral("tarvelock " TARVELOCK_VERSION "\n");
    case LaunchArguments::Answer::help:
        // Help leaves the switch for the return below it, so a new enumerator without its own case
        // would print the help as well.
        break;
    }
    // Without a matching translation this yields the source text itself; the result is then
    // encoded for the user's locale.
    return QCoreApplication::translate(
               "tarvelock::CommandLineAnswer",
               "Usage: tarvelock [--snapshot SCENE OUTPUT [--dark]]\n"
               "\n"
               "Joins this computer to its owner's private mesh Network. With no arguments it runs in\n"
               "the tray: it signs in to the Panel, keeps the device credentials in the desktop's\n"
               "secret store, starts and stops the tunnel through the tunnel service, and shows the\n"
               "Network's Devices and Services in a panel that drops down from its icon. When the\n"
               "user's client is already running, a second start opens its panel and ends.\n"
               "\n"
               "Options:\n"
               "  --snapshot SCENE OUTPUT  draw one view with built-in sample data into the PNG file\n"
               "                           OUTPUT and exit, without a display; SCENE is signed-out,\n"
               "                           disconnected, sign-in, settings, or anything else for the\n"
               "                           connected panel\n"
               "  --dark                   draw the snapshot in the dark appearance\n"
               "  --help                   print this help and exit\n"
               "  --version                print the version and exit\n"
               "\n"
               "Environment:\n"
               "  TARVELOCK_TUNNEL_BUS=system  reach the tunnel service on the system bus instead of\n"
               "                               the session bus\n")
        .toLocal8Bit();
}

} // namespace

int CommandLineAnswer::print(LaunchArguments::Answer answer)
{
    const auto bytes = text(answer);
    // The byte array's size is signed, while fwrite counts in std::size_t.
    const auto size = std::size_t(bytes.size());
    const bool written = std::fwrite(bytes.constData(), 1, size, stdout) == size;
    // Output is buffered, so fwrite can accept every byte and the failure show only at the flush:
    // with standard output on a full disk, `written` may be true while fflush fails, and the
    // result is 1. The flush stands first so that it runs even after a short write.
    if (std::fflush(stdout) == 0 && written && !std::ferror(stdout))
        return 0;
    std::fputs("tarvelock: cannot write to standard output\n", stderr);
    return 1;
}

} // namespace tarvelock
