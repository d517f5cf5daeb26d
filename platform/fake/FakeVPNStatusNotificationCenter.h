#pragma once

#include "platform/VPNStatusNotificationCenter.h"

#include <map>

namespace tarvelock {

// Delivers notifications at once, in the order the observers registered.
class FakeVPNStatusNotificationCenter final : public VPNStatusNotificationCenter {
public:
    ObserverID addObserver(const VPNConnection* sender, std::function<void()> handler) override;
    void removeObserver(ObserverID observer) override;

    void post(const VPNConnection* sender);

    std::size_t observerCount() const { return m_observers.size(); }
    // The sender of the one observer registered, for tests that check what it listens to.
    const VPNConnection* senderOf(ObserverID observer) const;

private:
    struct Observer {
        const VPNConnection* sender;
        std::function<void()> handler;
    };
    ObserverID m_next = 1;
    std::map<ObserverID, Observer> m_observers;
};

} // namespace tarvelock
