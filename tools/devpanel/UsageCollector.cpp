/*
 * Parses each body as JSON, keeps the object in a bounded queue and optionally appends it to a
 * file.
 */
#include "tools/devpanel/UsageCollector.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>

namespace tarvelock::devpanel {

UsageCollector::UsageCollector(QString eventsFile, int capacity)
    : m_eventsFile(std::move(eventsFile))
    , m_capacity(std::max(1, capacity))
{
}

QJsonArray UsageCollector::events() const
{
    QJsonArray all;
    for (const QJsonObject& event : m_events)
        all.append(event);
    return all;
}

bool UsageCollector::record(const QByteArray& body)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(body, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return false;
    m_events.push_back(document.object());
    while (qsizetype(m_events.size()) > m_capacity) {
        m_events.pop_front();
        ++m_dropped;
    }
    // The file keeps events that the queue drops. If it cannot be opened, the event still counts
    // as recorded.
    if (!m_eventsFile.isEmpty()) {
        QFile file(m_eventsFile);
        if (file.open(QIODevice::WriteOnly | QIODevice::Append))
            file.write(QJsonDocument(document.object()).toJson(QJsonDocument::Compact) + '\n');
    }
    return true;
}

} // namespace tarvelock::devpanel
