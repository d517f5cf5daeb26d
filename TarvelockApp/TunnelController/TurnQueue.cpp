#include "TarvelockApp/TunnelController/TurnQueue.h"

#include <QTimer>

#include <algorithm>
#include <utility>

namespace tarvelock {

TurnQueue::Turn::~Turn()
{
    if (m_queueLife.expired())
        return;
    if (m_held) {
        m_queue.pass();
        return;
    }
    auto& waiting = m_queue.m_waiting;
    waiting.erase(std::remove(waiting.begin(), waiting.end(), this), waiting.end());
}

bool TurnQueue::Turn::take()
{
    if (m_queue.m_busy)
        return false;
    m_queue.m_busy = true;
    m_held = true;
    return true;
}

void TurnQueue::Turn::enqueue(std::coroutine_handle<> handle)
{
    m_handle = handle;
    m_queue.m_waiting.push_back(this);
}

void TurnQueue::pass()
{
    if (m_waiting.empty()) {
        m_busy = false;
        return;
    }
    auto* turn = m_waiting.front();
    m_waiting.pop_front();
    turn->m_held = true;
    // The next holder runs in a turn of the event loop of its own, not inside the end of the
    // section that handed it over.
    QTimer::singleShot(0,
                       [life = std::weak_ptr<const int>(m_life), handle = std::exchange(turn->m_handle, {})] {
                           if (!life.expired())
                               handle.resume();
                       });
}

} // namespace tarvelock
