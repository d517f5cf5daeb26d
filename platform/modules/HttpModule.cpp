#include "platform/linux/ModuleHttpSession.h"
#include "platform/linux/http/CurlHttpSession.h"

#include <type_traits>

// The HTTP module's entry, which the client looks up when it first sends a request.
extern "C" __attribute__((visibility("default"))) tarvelock::HttpSession* tarvelock_http_session()
{
    return tarvelock::CurlHttpSession::shared().get();
}

static_assert(std::is_same_v<decltype(&tarvelock_http_session), tarvelock::ModuleHttpSession::Entry>);
