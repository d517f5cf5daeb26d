#pragma once

#include "TarvelockKit/Panel/PanelTransport.h"

#include "platform/HttpSession.h"

#include <memory>

namespace tarvelock {

// The transport over the platform's HTTP session.
class URLSessionTransport final : public PanelTransport {
public:
    explicit URLSessionTransport(std::shared_ptr<HttpSession> session);

    const std::shared_ptr<HttpSession>& session() const { return m_session; }

    // Fails with URLError badServerResponse when the answer did not come over HTTP.
    QCoro::Task<Reply> send(HttpRequest request, CancelToken token) const override;

private:
    std::shared_ptr<HttpSession> m_session;
};

} // namespace tarvelock
