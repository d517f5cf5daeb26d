/*
 * Keeps one state for a source and the copies of its token: callbacks wait in it under an id until
 * cancel() runs them or their registration erases them. A registration holds the state weakly, so
 * it may outlive it. No lock guards the state, so its users must not touch it from several threads
 * at once.
 */
#include "TarvelockCore/CancelToken.h"

#include "TarvelockCore/CancellationError.h"

#include <map>
#include <utility>

namespace tarvelock {

struct CancelToken::State {
    bool cancelled = false;
    // Ids start at 1, so the 0 of an empty registration matches no callback.
    std::uint64_t nextID = 1;
    std::map<std::uint64_t, std::function<void()>> callbacks;
};

CancelToken::CancelToken()
    : m_state(std::make_shared<State>())
{
}

CancelToken::CancelToken(std::shared_ptr<State> state)
    : m_state(std::move(state))
{
}

bool CancelToken::isCancelled() const
{
    return m_state->cancelled;
}

void CancelToken::throwIfCancelled() const
{
    if (isCancelled())
        throw CancellationError();
}

CancelRegistration CancelToken::onCancel(std::function<void()> callback) const
{
    if (m_state->cancelled)
        return {};
    auto id = m_state->nextID++;
    m_state->callbacks.emplace(id, std::move(callback));
    return CancelRegistration(m_state, id);
}

CancelRegistration::CancelRegistration(std::weak_ptr<CancelToken::State> state, std::uint64_t id)
    : m_state(std::move(state))
    , m_id(id)
{
}

CancelRegistration::CancelRegistration(CancelRegistration&& other) noexcept
    : m_state(std::exchange(other.m_state, {}))
    , m_id(std::exchange(other.m_id, 0))
{
}

CancelRegistration& CancelRegistration::operator=(CancelRegistration&& other) noexcept
{
    if (this != &other) {
        // Without this the old callback would stay registered with nothing left to erase it.
        reset();
        m_state = std::exchange(other.m_state, {});
        m_id = std::exchange(other.m_id, 0);
    }
    return *this;
}

CancelRegistration::~CancelRegistration()
{
    reset();
}

void CancelRegistration::reset()
{
    if (auto state = m_state.lock())
        state->callbacks.erase(m_id);
    m_state.reset();
    m_id = 0;
}

CancelSource::CancelSource() = default;

void CancelSource::cancel()
{
    // Held here, since a callback may destroy this source.
    const auto state = m_token.m_state;
    if (state->cancelled)
        return;
    // Set before any callback runs, so a nested cancel() returns at once and onCancel() adds
    // nothing.
    state->cancelled = true;
    // One at a time, so that a callback that drops another registration keeps it from running.
    while (!state->callbacks.empty()) {
        // Out of the map before the call, so a callback may reset its own registration while it
        // runs.
        auto next = state->callbacks.extract(state->callbacks.begin());
        next.mapped()();
    }
}

} // namespace tarvelock
