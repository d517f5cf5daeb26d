/*
 * Records a request and answers it from the handler, with nothing recorded when the token is
 * already cancelled.
 */
#include "platform/fake/FakeHttpSession.h"

namespace tarvelock {

FakeHttpSession::FakeHttpSession(Handler handler)
    : m_handler(std::move(handler))
{
}

QCoro::Task<HttpSession::Result> FakeHttpSession::send(HttpRequest request, CancelToken token)
{
    token.throwIfCancelled();
    requests.append(request);
    co_return m_handler(request);
}

} // namespace tarvelock
