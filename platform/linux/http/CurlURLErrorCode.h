#pragma once

#include "TarvelockCore/URLError.h"

#include <curl/curl.h>

namespace tarvelock {

// The URL error code of a transfer that libcurl ended with `result`. `osErrno` is the system
// error of the failed connect or receive (CURLINFO_OS_ERRNO), which tells an unreachable
// network from a refused or unreachable host.
URLError::Code curlURLErrorCode(CURLcode result, long osErrno);

} // namespace tarvelock
