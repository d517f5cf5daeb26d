/*
 * Keeps observers under rising ids and runs the matching handlers inside post itself, before it
 * returns.
 */
#include "platform/fake/FakeVPNStatusNotificationCenter.h"

#include <vector>

namespace tarvelock {

VPNStatusNotificationCenter::ObserverID
FakeVPNStatusNotificationCenter::addObserver(const VPNConnection* sender, std::function<void()> handler) {
    const auto id = m_next++;
    m_observers.emplace(id, Observer{sender, std::move(handler)});
    return id;
}

void FakeVPNStatusNotificationCenter::removeObserver(ObserverID observer) {
    m_observers.erase(observer);
}

void FakeVPNStatusNotificationCenter::post(const VPNConnection* sender) {
    // A handler may register or remove observers; call only those present when the post began.
    std::vector<ObserverID> ids;
    for (const auto& [id, observer] : m_observers) {
        // An observer registered with a null sender hears every post.
        if (!observer.sender || observer.sender == sender)
            ids.push_back(id);
    }
    for (auto id : ids) {
        // Looked up again, because an earlier handler may have removed this observer.
        const auto found = m_observers.find(id);
        if (found != m_observers.end()) {
            // A copy, since a handler that removes its own observer would otherwise destroy itself
            // while running.
            auto handler = found->second.handler;
            handler();
        }
    }
}

const VPNConnection* FakeVPNStatusNotificationCenter::senderOf(ObserverID observer) const {
    const auto found = m_observers.find(observer);
    // Null also for an observer registered without a sender.
    return found == m_observers.end() ? nullptr : found->second.sender;
}

} // namespace tarvelock
