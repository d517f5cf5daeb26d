#pragma once

#include <QByteArray>
#include <QJsonArray>
#include <QJsonObject>
#include <QString>

namespace tarvelock::devpanel {

// One HTTP answer, built before it is written so it can also be written later.
struct HttpAnswer {
    int status = 200;
    QByteArray contentType;
    QByteArray body;

    static HttpAnswer json(int status, const QJsonObject& object);
    static HttpAnswer json(int status, const QJsonArray& array);
    // A problem body with "code", "title" and "detail".
    static HttpAnswer problem(int status, const QString& code, const QString& title, const QString& detail);
    static HttpAnswer html(int status, const QString& page);
    static HttpAnswer empty(int status);
};

} // namespace tarvelock::devpanel
