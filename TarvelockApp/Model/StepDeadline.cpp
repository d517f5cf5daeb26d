#include "TarvelockApp/Model/StepDeadline.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace tarvelock {

namespace {

int millisecondsFor(double seconds)
{
    if (!(seconds > 0))
        return 0;
    return int(std::min(std::ceil(seconds * 1000), double(INT_MAX)));
}

} // namespace

StepDeadline::StepDeadline(std::initializer_list<CancelToken> follows)
{
    for (const auto& token : follows)
        m_follows.push_back(token.onCancel([this] { m_source.cancel(); }));
    m_timer.setSingleShot(true);
    // A coarse timer may fire a twentieth early or late.
    m_timer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&m_timer, &QTimer::timeout, [this] { m_source.cancel(); });
}

void StepDeadline::start(double seconds)
{
    m_timer.start(millisecondsFor(seconds));
}

} // namespace tarvelock
