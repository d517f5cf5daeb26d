#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QUrlQuery>

#include <utility>

namespace tarvelock::devpanel {

// One HTTP request as the local Panel's connection read it: the whole body is in memory,
// within the connection's limit.
struct HttpRequest {
    QByteArray method;
    QString path;
    QUrlQuery query;
    // Header names in lower case, in the order they came.
    QList<std::pair<QByteArray, QByteArray>> headers;
    QByteArray body;

    // The first value of a header, by a name in any case; empty when absent.
    QByteArray value(const QByteArray& name) const;
};

} // namespace tarvelock::devpanel
