#include "tests/support/WaitUntil.h"

#include <QAbstractEventDispatcher>
#include <QEventLoop>
#include <QTimer>

namespace tarvelock::test {

namespace {

// How often the condition is checked when no event arrives, for changes made by another
// process (a file written, a process gone).
constexpr int backstopMilliseconds = 25;

} // namespace

bool waitUntil(const std::function<bool()>& condition, int milliseconds)
{
    if (condition())
        return true;
    QEventLoop loop;
    bool met = false;
    const auto check = [&] {
        if (!met && condition()) {
            met = true;
            loop.quit();
        }
    };
    QTimer backstop;
    QObject::connect(&backstop, &QTimer::timeout, &loop, check);
    backstop.start(backstopMilliseconds);
    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, &loop, &QEventLoop::quit);
    deadline.start(milliseconds);
    QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, &loop,
                     check);
    loop.exec();
    return met || condition();
}

} // namespace tarvelock::test
