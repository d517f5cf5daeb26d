#pragma once

#include <QByteArray>
#include <QList>
#include <QUrl>

#include <optional>
#include <utility>

namespace tarvelock {

// The head of an HTTP answer. `url` is where the answer came from, after any redirect.
struct HttpResponse {
    int statusCode = 0;
    QList<std::pair<QByteArray, QByteArray>> headers;
    QUrl url;

    std::optional<QByteArray> header(QByteArrayView name) const
    {
        for (const auto& [key, value] : headers) {
            if (key.compare(name, Qt::CaseInsensitive) == 0)
                return value;
        }
        return std::nullopt;
    }

    friend bool operator==(const HttpResponse&, const HttpResponse&) = default;
};

} // namespace tarvelock
