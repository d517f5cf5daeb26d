#pragma once

#include <cstdint>
#include <functional>
#include <memory>

namespace tarvelock {

class CancelRegistration;

// The read side of a cancellation: passed into every operation that can be cancelled.
// A default-constructed token is never cancelled.
class CancelToken {
public:
    CancelToken();

    bool isCancelled() const;

    // Throws CancellationError when the token is cancelled.
    void throwIfCancelled() const;

    // Runs `callback` once when the token becomes cancelled (not when it already is: check
    // isCancelled() first). The callback is dropped when the registration is destroyed.
    [[nodiscard]] CancelRegistration onCancel(std::function<void()> callback) const;

private:
    friend class CancelSource;
    friend class CancelRegistration;
    struct State;
    explicit CancelToken(std::shared_ptr<State> state);
    std::shared_ptr<State> m_state;
};

class CancelRegistration {
public:
    CancelRegistration() = default;
    CancelRegistration(CancelRegistration&& other) noexcept;
    CancelRegistration& operator=(CancelRegistration&& other) noexcept;
    CancelRegistration(const CancelRegistration&) = delete;
    CancelRegistration& operator=(const CancelRegistration&) = delete;
    ~CancelRegistration();

    void reset();

private:
    friend class CancelToken;
    CancelRegistration(std::weak_ptr<CancelToken::State> state, std::uint64_t id);
    std::weak_ptr<CancelToken::State> m_state;
    std::uint64_t m_id = 0;
};

// The write side: whoever owns the work holds the source and may cancel it.
class CancelSource {
public:
    CancelSource();

    CancelToken token() const { return m_token; }
    bool isCancelled() const { return m_token.isCancelled(); }
    void cancel();

private:
    CancelToken m_token;
};

} // namespace tarvelock
