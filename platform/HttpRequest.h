#pragma once

#include <QByteArray>
#include <QList>
#include <QUrl>

#include <optional>
#include <utility>

namespace tarvelock {

// One HTTP request exactly as its caller built it; the session adds only what the HTTP stack
// always adds (host, length, its user agent and the like).
struct HttpRequest {
    enum class CachePolicy {
        useProtocolCachePolicy,
        reloadIgnoringLocalCacheData,
        returnCacheDataElseLoad,
        returnCacheDataDontLoad,
    };

    using Header = std::pair<QByteArray, QByteArray>;

    QUrl url;
    QByteArray method = QByteArrayLiteral("GET");
    QList<Header> headers;
    std::optional<QByteArray> body;
    CachePolicy cachePolicy = CachePolicy::useProtocolCachePolicy;
    // The whole exchange must end within this many seconds.
    double timeoutSeconds = 60;

    // The value of the first header of that name, compared without regard to case.
    std::optional<QByteArray> header(QByteArrayView name) const
    {
        for (const auto& [key, value] : headers) {
            if (key.compare(name, Qt::CaseInsensitive) == 0)
                return value;
        }
        return std::nullopt;
    }

    friend bool operator==(const HttpRequest&, const HttpRequest&) = default;
};

} // namespace tarvelock
