#include "tools/devpanel/UsageCollector.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

namespace tarvelock::devpanel {

UsageCollector::UsageCollector(QString eventsFile)
    : m_eventsFile(std::move(eventsFile))
{
}

bool UsageCollector::record(const QByteArray& body)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(body, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return false;
    m_events.append(document.object());
    if (!m_eventsFile.isEmpty()) {
        QFile file(m_eventsFile);
        if (file.open(QIODevice::WriteOnly | QIODevice::Append))
            file.write(QJsonDocument(document.object()).toJson(QJsonDocument::Compact) + '\n');
    }
    return true;
}

} // namespace tarvelock::devpanel
