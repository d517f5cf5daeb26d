/*
 * Keeps handlers in a map under rising ids and runs the matching ones inside post(), in the order
 * they were added.
 */
#include "platform/linux/DBusVPNStatusNotificationCenter.h"

#include <vector>

namespace tarvelock {

VPNStatusNotificationCenter::ObserverID
DBusVPNStatusNotificationCenter::addObserver(const VPNConnection* sender, std::function<void()> handler) {
    const auto id = m_next++;
    m_observers.emplace(id, Observer{sender, std::move(handler)});
    return id;
}

void DBusVPNStatusNotificationCenter::removeObserver(ObserverID observer) {
    m_observers.erase(observer);
}

void DBusVPNStatusNotificationCenter::post(const VPNConnection* sender) {
    // A handler may add or remove observers; only those present when the post began are called.
    std::vector<ObserverID> ids;
    for (const auto& [id, observer] : m_observers) {
        // An observer with a null sender hears every connection.
        if (!observer.sender || observer.sender == sender)
            ids.push_back(id);
    }
    for (auto id : ids) {
        // Looked up again because an earlier handler may have removed this one.
        const auto found = m_observers.find(id);
        if (found != m_observers.end()) {
            // Copied so that a handler removing itself does not destroy the function being run.
            auto handler = found->second.handler;
            handler();
        }
    }
}

} // namespace tarvelock
