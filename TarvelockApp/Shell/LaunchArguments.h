#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace tarvelock {

// What the command line asks of a launch: a text printed instead of launching, a snapshot of
// one scene into a file, or a normal launch; and whether snapshots are drawn dark.
struct LaunchArguments {
    struct Snapshot {
        QString scene;
        QString output;
        friend bool operator==(const Snapshot&, const Snapshot&) = default;
    };
    enum class Answer { help, version };

    std::optional<Snapshot> snapshot;
    std::optional<Answer> answer;
    bool dark = false;

    // `arguments` starts with the program's path, as the process receives them. Only the first
    // "--snapshot" counts, and only when two arguments follow it, whatever they are. Without a
    // snapshot, the first "--help" or "--version" asks for its text; other words are left to the
    // normal launch.
    static LaunchArguments parse(const QStringList& arguments);
    static LaunchArguments parse(int argc, const char* const* argv);
};

} // namespace tarvelock
