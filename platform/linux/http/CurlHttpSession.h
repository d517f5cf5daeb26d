#pragma once

#include "platform/HttpSession.h"

#include <QPointer>

#include <memory>

namespace tarvelock {

class CurlMulti;

// The HTTP session over libcurl, on the main thread's event loop. Each send is one request on a
// connection of its own, sent once whatever the server does; an answer's body is limited to
// `maxBodyBytes`.
class CurlHttpSession final : public HttpSession {
public:
    static constexpr qsizetype maxBodyBytes = 1024 * 1024;

    // `trustedCertificates` names a file of the only authorities the session trusts; empty
    // trusts the system's.
    explicit CurlHttpSession(QByteArray trustedCertificates = {});

    // The one session of the process. Created on first use, which must be on the main thread.
    static std::shared_ptr<CurlHttpSession> shared();

    // Also fails with URLError dataLengthExceedsMaximum for a body over the limit, and with
    // URLError unknown, before anything is sent, for a header that holds a control character.
    QCoro::Task<Result> send(HttpRequest request, CancelToken token) override;

private:
    QPointer<CurlMulti> m_multi;
    QByteArray m_trustedCertificates;
};

} // namespace tarvelock
