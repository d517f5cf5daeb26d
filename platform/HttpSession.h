#pragma once

#include "platform/HttpRequest.h"
#include "platform/HttpResponse.h"

#include "TarvelockCore/CancelToken.h"

#include <QCoroTask>

#include <optional>

namespace tarvelock {

// The platform's HTTP client. One `send` is one request: redirects are followed as the HTTP
// stack does by default, nothing is retried, and any status counts as an answer.
class HttpSession {
public:
    struct Result {
        QByteArray body;
        // Absent when the URL's scheme answers without HTTP (a file or data URL, say).
        std::optional<HttpResponse> response;
    };

    virtual ~HttpSession() = default;

    // Fails with URLError for transport failures (a time-out reads as timedOut) and with
    // CancellationError when `token` is cancelled, which also aborts the request.
    virtual QCoro::Task<Result> send(HttpRequest request, CancelToken token) = 0;
};

} // namespace tarvelock
