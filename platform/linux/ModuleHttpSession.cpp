/*
 * Forwards each request to a session that is fetched from a module at the first send() and kept
 * for later ones.
 */
#include "platform/linux/ModuleHttpSession.h"

#include "platform/linux/PlatformModule.h"

#include "TarvelockCore/URLError.h"

namespace tarvelock {

ModuleHttpSession::ModuleHttpSession(const char* file)
    : m_file(file)
{
}

QCoro::Task<HttpSession::Result> ModuleHttpSession::send(HttpRequest request, CancelToken token)
{
    // Checked before loaded(), so a request already cancelled does not load the module.
    token.throwIfCancelled();
    co_return co_await loaded().send(std::move(request), std::move(token));
}

HttpSession& ModuleHttpSession::loaded()
{
    if (!m_session) {
        QString error;
        const auto entry = reinterpret_cast<Entry>(PlatformModule::entry(m_file, entryName, error));
        // m_session stays null here, so the next request tries again.
        if (!entry)
            throw URLError(URLError::Code::unknown, error);
        m_session = entry();
    }
    return *m_session;
}

} // namespace tarvelock
