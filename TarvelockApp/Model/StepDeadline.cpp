#include "TarvelockApp/Model/StepDeadline.h"

#include "TarvelockCore/Sleep.h"

namespace tarvelock {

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
    m_timer.start(millisecondsFromSeconds(seconds));
}

} // namespace tarvelock
