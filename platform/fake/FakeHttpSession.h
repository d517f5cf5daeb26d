#pragma once

#include "platform/HttpSession.h"

#include <QList>

#include <functional>

namespace tarvelock {

// Answers every request with its handler (which may throw the session's errors) and keeps the
// requests it was given, in order.
class FakeHttpSession final : public HttpSession {
public:
    using Handler = std::function<Result(const HttpRequest&)>;

    explicit FakeHttpSession(Handler handler);

    QCoro::Task<Result> send(HttpRequest request, CancelToken token) override;

    QList<HttpRequest> requests;

private:
    Handler m_handler;
};

} // namespace tarvelock
