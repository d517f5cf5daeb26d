/*
 * Reads a process's state letter from /proc; a stat file that cannot be opened counts as a process
 * that is gone.
 */
#include "tests/support/ProcessState.h"

#include <QFile>
#include <QString>

namespace tarvelock::test {

bool lives(pid_t pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return false;
    const QByteArray line = stat.readAll();
    // The command name stands in parentheses and may hold spaces or ')' itself, so the state is
    // sought after the last ')'.
    const auto state = line.mid(line.lastIndexOf(')') + 2, 1);
    return state != "Z" && state != "X";
}

} // namespace tarvelock::test
