/*
 * Builds an Error from a URL-loading code: the shared domain, the code's number and a text. A
 * caller without a text of its own gets the one that describe picks for the code.
 */
#include "TarvelockKit/Core/URLError.h"

namespace tarvelock {

URLError::URLError(Code code)
    : URLError(code, describe(code))
{
}

// The enumerator goes to the base as its plain number, so timedOut is passed as -1001; urlCode
// casts back the other way.
URLError::URLError(Code code, QString localizedDescription)
    : Error(domain, static_cast<int>(code), std::move(localizedDescription))
{
}

QString URLError::describe(Code code)
{
    // With no default label, a compiler's switch warning can point out an enumerator added without
    // a text.
    switch (code) {
    case Code::cancelled:
        return QStringLiteral("cancelled");
    case Code::badURL:
        return QStringLiteral("bad URL");
    case Code::timedOut:
        return QStringLiteral("The request timed out.");
    case Code::unsupportedURL:
        return QStringLiteral("unsupported URL");
    case Code::cannotFindHost:
        return QStringLiteral("A server with the specified hostname could not be found.");
    case Code::cannotConnectToHost:
        return QStringLiteral("Could not connect to the server.");
    case Code::networkConnectionLost:
        return QStringLiteral("The network connection was lost.");
    case Code::httpTooManyRedirects:
        return QStringLiteral("too many HTTP redirects");
    case Code::notConnectedToInternet:
        return QStringLiteral("The Internet connection appears to be offline.");
    case Code::badServerResponse:
        return QStringLiteral("The server returned a bad response.");
    case Code::dataLengthExceedsMaximum:
        return QStringLiteral("resource exceeds maximum size");
    case Code::secureConnectionFailed:
        return QStringLiteral(
            "An SSL error has occurred and a secure connection to the server cannot be made.");
    // A number cast to Code that matches no enumerator ends at the same generic text.
    case Code::unknown:
        break;
    }
    return QStringLiteral("An unknown error occurred.");
}

} // namespace tarvelock
