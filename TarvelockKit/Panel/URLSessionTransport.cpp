#include "TarvelockKit/Panel/URLSessionTransport.h"

#include "TarvelockCore/URLError.h"

namespace tarvelock {

URLSessionTransport::URLSessionTransport(std::shared_ptr<HttpSession> session)
    : m_session(std::move(session))
{
}

QCoro::Task<PanelTransport::Reply> URLSessionTransport::send(HttpRequest request, CancelToken token) const
{
    // The session is held here so that the request outlives a transport dropped meanwhile.
    const auto session = m_session;
    auto result = co_await session->send(std::move(request), std::move(token));
    if (!result.response)
        throw URLError(URLError::Code::badServerResponse);
    co_return Reply{std::move(result.body), std::move(*result.response)};
}

} // namespace tarvelock
