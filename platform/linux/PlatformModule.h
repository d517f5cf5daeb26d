#pragma once

#include <QString>

namespace tarvelock {

// The client's own modules: shared objects that carry a facility whose libraries the first
// seconds of a launch do not need. A module lies in the client's private library folder, or in
// the build tree's module folder for a program of the build tree. It is opened on first use and
// never closed, since what it made lives until the process ends.
class PlatformModule {
public:
    // The entry function `symbol` of the module `file`, or null with `error` saying what failed
    // (which is also written to standard error).
    static void* entry(const char* file, const char* symbol, QString& error);
};

} // namespace tarvelock
