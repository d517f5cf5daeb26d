#include "tests/support/WaitUntil.h"

#include <QCoreApplication>
#include <QDeadlineTimer>

namespace tarvelock::test {

bool waitUntil(const std::function<bool()>& condition, int milliseconds)
{
    QDeadlineTimer deadline(milliseconds);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}

} // namespace tarvelock::test
