#pragma once

#include "platform/VPNStatusNotificationCenter.h"

#include <map>
#include <vector>

namespace tarvelock {

// The registry every notification center keeps: observers by ID, each for one sender or all.
// Delivery happens at once, in the order the observers registered.
class VPNStatusObserverList : public VPNStatusNotificationCenter {
public:
    ObserverID addObserver(const VPNConnection* sender, std::function<void()> handler) override
    {
        const auto id = m_next++;
        m_observers.emplace(id, Observer{sender, std::move(handler)});
        return id;
    }

    void removeObserver(ObserverID observer) override { m_observers.erase(observer); }

    void post(const VPNConnection* sender)
    {
        // A handler may add or remove observers; only those present when the post began are called.
        std::vector<ObserverID> ids;
        for (const auto& [id, observer] : m_observers) {
            if (!observer.sender || observer.sender == sender)
                ids.push_back(id);
        }
        for (auto id : ids) {
            const auto found = m_observers.find(id);
            if (found != m_observers.end()) {
                auto handler = found->second.handler;
                handler();
            }
        }
    }

    std::size_t observerCount() const { return m_observers.size(); }

    // The sender an observer listens to; null for all senders or an unknown observer.
    const VPNConnection* senderOf(ObserverID observer) const
    {
        const auto found = m_observers.find(observer);
        return found == m_observers.end() ? nullptr : found->second.sender;
    }

private:
    struct Observer {
        const VPNConnection* sender;
        std::function<void()> handler;
    };
    ObserverID m_next = 1;
    std::map<ObserverID, Observer> m_observers;
};

} // namespace tarvelock
