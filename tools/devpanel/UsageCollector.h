#pragma once

#include <QByteArray>
#include <QJsonArray>
#include <QJsonObject>
#include <QString>

#include <deque>

namespace tarvelock::devpanel {

// Records the usage events it is sent, in order, and appends each to a file of JSON lines
// when one is given, so a test or a demo can read back what the client reported. It keeps the
// latest `capacity` events and counts the older ones it dropped.
class UsageCollector {
public:
    explicit UsageCollector(QString eventsFile = {}, int capacity = 1000);

    // False when the body is not one JSON object; such a body is not recorded.
    bool record(const QByteArray& body);
    QJsonArray events() const;
    qint64 dropped() const { return m_dropped; }
    int capacity() const { return m_capacity; }

private:
    QString m_eventsFile;
    int m_capacity;
    std::deque<QJsonObject> m_events;
    qint64 m_dropped = 0;
};

} // namespace tarvelock::devpanel
