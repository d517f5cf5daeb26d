#pragma once

#include "platform/HttpRequest.h"
#include "platform/HttpResponse.h"

#include "TarvelockCore/CancelToken.h"

#include <QCoroTask>

namespace tarvelock {

// Performs one HTTP request: exactly one attempt, any status is an answer, and transport
// errors reach the caller unchanged. Implementations hold no mutable state and may serve
// several requests at once.
class PanelTransport {
public:
    struct Reply {
        QByteArray body;
        HttpResponse response;
    };

    virtual ~PanelTransport() = default;

    virtual QCoro::Task<Reply> send(HttpRequest request, CancelToken token) const = 0;
};

} // namespace tarvelock
