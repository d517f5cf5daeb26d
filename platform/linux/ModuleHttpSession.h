#pragma once

#include "platform/HttpSession.h"

namespace tarvelock {

// The HTTP session of the client's HTTP module (libcurl on the main thread's event loop),
// loaded on the first request, so that a launch neither maps libcurl and its TLS, Kerberos,
// LDAP and SSH libraries nor initialises them before it needs HTTP.
class ModuleHttpSession final : public HttpSession {
public:
    static constexpr const char* moduleFile = "tarvelock-http.so";
    static constexpr const char* entryName = "tarvelock_http_session";
    // The module's one session, made on its first call, which must be on the main thread.
    using Entry = HttpSession* (*)();

    explicit ModuleHttpSession(const char* file = moduleFile);

    // Also fails with URLError unknown, naming the module, when the module cannot be loaded.
    QCoro::Task<Result> send(HttpRequest request, CancelToken token) override;

private:
    HttpSession& loaded();

    const char* m_file;
    HttpSession* m_session = nullptr;
};

} // namespace tarvelock
