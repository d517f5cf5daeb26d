/*
 * Translates a libcurl result into the URL error code callers see, grouping many results under one
 * code. A failed connect is a single result in libcurl, so the system error decides that case;
 * results not listed become unknown.
 */
#include "platform/linux/http/CurlURLErrorCode.h"

#include <cerrno>

namespace tarvelock {

namespace {

// ENETUNREACH gives notConnectedToInternet, while ECONNREFUSED, or 0 when no system error was
// recorded, falls to cannotConnectToHost.
URLError::Code connectFailure(long osErrno)
{
    using C = URLError::Code;
    switch (osErrno) {
    case ENETUNREACH:
    case ENETDOWN:
        return C::notConnectedToInternet;
    case ETIMEDOUT:
        return C::timedOut;
    default:
        // Refused, no route to the host, host down: the network is there but the Panel is not.
        return C::cannotConnectToHost;
    }
}

} // namespace

URLError::Code curlURLErrorCode(CURLcode result, long osErrno)
{
    using C = URLError::Code;
    switch (result) {
    // Not a failure, so it has no code of its own and ends as unknown; CurlTransfer::result asks
    // only about other results.
    case CURLE_OK:
        break;
    case CURLE_UNSUPPORTED_PROTOCOL:
        return C::unsupportedURL;
    case CURLE_URL_MALFORMAT:
        return C::badURL;
    case CURLE_COULDNT_RESOLVE_PROXY:
    case CURLE_COULDNT_RESOLVE_HOST:
        return C::cannotFindHost;
    case CURLE_COULDNT_CONNECT:
        return connectFailure(osErrno);
    case CURLE_OPERATION_TIMEDOUT:
        return C::timedOut;
    case CURLE_WEIRD_SERVER_REPLY:
    case CURLE_HTTP2:
    case CURLE_HTTP2_STREAM:
    case CURLE_BAD_CONTENT_ENCODING:
        return C::badServerResponse;
    case CURLE_GOT_NOTHING:
    case CURLE_PARTIAL_FILE:
    case CURLE_SEND_ERROR:
    case CURLE_RECV_ERROR:
        return C::networkConnectionLost;
    case CURLE_TOO_MANY_REDIRECTS:
        return C::httpTooManyRedirects;
    // Comes from CURLOPT_MAXFILESIZE_LARGE. A body cut off in onBody ends with a write error
    // instead, which CurlTransfer::result reports from m_bodyTooLarge before it asks here.
    case CURLE_FILESIZE_EXCEEDED:
        return C::dataLengthExceedsMaximum;
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_SSL_ENGINE_NOTFOUND:
    case CURLE_SSL_ENGINE_SETFAILED:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_USE_SSL_FAILED:
    case CURLE_SSL_ENGINE_INITFAILED:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_SHUTDOWN_FAILED:
    case CURLE_SSL_CRL_BADFILE:
    case CURLE_SSL_ISSUER_ERROR:
    case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
    case CURLE_SSL_INVALIDCERTSTATUS:
    case CURLE_SSL_CLIENTCERT:
        return C::secureConnectionFailed;
    default:
        break;
    }
    return C::unknown;
}

} // namespace tarvelock
