#pragma once

#include "TarvelockApp/Shell/LaunchArguments.h"

namespace tarvelock {

// What "--help" and "--version" print in place of a launch. They need no display, tray or
// running client, so they are answered before any of those is touched.
class CommandLineAnswer {
public:
    // Writes the answer to standard output: 0 when all of it got there, else 1 with a line on
    // standard error, so that a script piping the text away learns that it was lost.
    static int print(LaunchArguments::Answer answer);
};

} // namespace tarvelock
