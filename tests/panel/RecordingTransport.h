#pragma once

#include "TarvelockKit/Panel/PanelTransport.h"

#include <QList>

#include <deque>
#include <exception>

namespace tarvelock::test {

// A transport that keeps every request and answers from a script, in order: a status with a
// body, or an error to throw. With the script used up it answers 200 with an empty body.
class RecordingTransport final : public PanelTransport {
public:
    struct Answer {
        int status = 200;
        QByteArray body;
        std::exception_ptr error;
    };

    static Answer answer(int status, QByteArray body = {})
    {
        return Answer{status, std::move(body), nullptr};
    }
    template<typename E> static Answer failure(E error)
    {
        return Answer{0, {}, std::make_exception_ptr(std::move(error))};
    }

    explicit RecordingTransport(std::deque<Answer> script = {});

    QCoro::Task<Reply> send(HttpRequest request, CancelToken token) const override;

    mutable QList<HttpRequest> requests;
    mutable std::deque<Answer> script;
};

} // namespace tarvelock::test
