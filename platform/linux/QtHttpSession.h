#pragma once

#include "platform/HttpSession.h"

#include <QPointer>

#include <memory>

class QNetworkAccessManager;

namespace tarvelock {

// The HTTP session over Qt Network. Requests run on the thread of the manager, which for the
// shared session is the main thread.
class QtHttpSession final : public HttpSession {
public:
    // Uses `manager`, which the caller owns; the session fails every request once it is gone.
    explicit QtHttpSession(QNetworkAccessManager* manager);

    // The one session of the process, over one manager that lives as long as the application
    // object. Created on first use, which must be on the main thread.
    static std::shared_ptr<QtHttpSession> shared();

    QCoro::Task<Result> send(HttpRequest request, CancelToken token) override;

private:
    QPointer<QNetworkAccessManager> m_manager;
};

} // namespace tarvelock
