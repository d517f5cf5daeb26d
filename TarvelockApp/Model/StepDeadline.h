#pragma once

#include "TarvelockCore/CancelToken.h"

#include <QTimer>

#include <initializer_list>
#include <vector>

namespace tarvelock {

// One step of a flow given its share of a deadline. Its token is cancelled when the time the
// step was started with runs out, when `cancel` is called, or when one of the tokens it follows
// (the flow's whole time, the model's end) is cancelled after the step was made. A main-thread
// object that stays where it was made: its timer and the followed tokens point at it.
class StepDeadline {
public:
    explicit StepDeadline(std::initializer_list<CancelToken> follows = {});
    StepDeadline(const StepDeadline&) = delete;
    StepDeadline& operator=(const StepDeadline&) = delete;

    CancelToken token() const { return m_source.token(); }
    bool isCancelled() const { return m_source.isCancelled(); }
    void cancel() { m_source.cancel(); }

    // Gives the step `seconds` from now, once; starting again counts from now.
    void start(double seconds);
    // The step ended in time: its time no longer runs.
    void stop() { m_timer.stop(); }

private:
    CancelSource m_source;
    std::vector<CancelRegistration> m_follows;
    QTimer m_timer;
};

} // namespace tarvelock
