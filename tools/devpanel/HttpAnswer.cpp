/*
 * Builds the answer values that handlers return, pairing each kind of body with its content type.
 */
#include "tools/devpanel/HttpAnswer.h"

#include <QJsonDocument>

namespace tarvelock::devpanel {

HttpAnswer HttpAnswer::json(int status, const QJsonObject& object)
{
    return {status, QByteArrayLiteral("application/json"),
            QJsonDocument(object).toJson(QJsonDocument::Compact)};
}

HttpAnswer HttpAnswer::json(int status, const QJsonArray& array)
{
    return {status, QByteArrayLiteral("application/json"),
            QJsonDocument(array).toJson(QJsonDocument::Compact)};
}

// Reuses json for the body and then replaces only the content type, so the status and encoding
// follow the same path.
HttpAnswer HttpAnswer::problem(int status, const QString& code, const QString& title, const QString& detail)
{
    HttpAnswer answer = json(status, QJsonObject{{"code", code}, {"title", title}, {"detail", detail}});
    answer.contentType = QByteArrayLiteral("application/problem+json");
    return answer;
}

HttpAnswer HttpAnswer::html(int status, const QString& page)
{
    return {status, QByteArrayLiteral("text/html; charset=utf-8"), page.toUtf8()};
}

// With no content type set, HttpConnection's serialize leaves the Content-Type header out.
HttpAnswer HttpAnswer::empty(int status)
{
    return {status, {}, {}};
}

} // namespace tarvelock::devpanel
