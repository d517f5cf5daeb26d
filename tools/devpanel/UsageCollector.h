#pragma once

#include <QByteArray>
#include <QJsonArray>
#include <QString>

namespace tarvelock::devpanel {

// Records the usage events it is sent, in order, and appends each to a file of JSON lines
// when one is given, so a test or a demo can read back what the client reported.
class UsageCollector {
public:
    explicit UsageCollector(QString eventsFile = {});

    // False when the body is not one JSON object; such a body is not recorded.
    bool record(const QByteArray& body);
    const QJsonArray& events() const { return m_events; }

private:
    QString m_eventsFile;
    QJsonArray m_events;
};

} // namespace tarvelock::devpanel
