/*
 * Builds URL-loading errors out of a code and a text. The constructor that takes only a code
 * fetches the text from describe and delegates to the other, which passes domain, number and text
 * to the Error base. urlCode later casts that number back to a Code.
 */
#include "TarvelockCore/URLError.h"

#include <QCoreApplication>

namespace tarvelock {

URLError::URLError(Code code)
    : URLError(code, describe(code))
{
}

// The enumerator's own number is passed on, so timedOut becomes -1001. The given text is used as
// it is, even when empty; describe is not consulted.
URLError::URLError(Code code, QString localizedDescription)
    : Error(domain, static_cast<int>(code), std::move(localizedDescription))
{
}

// The text comes in the language installed at the moment of the call.
QString URLError::describe(Code code)
{
    // Without a default label, a compiler that warns about unhandled enumerators can point out a
    // code that has no text yet.
    switch (code) {
    case Code::cancelled:
        return QCoreApplication::translate("tarvelock::URLError", "cancelled");
    case Code::badURL:
        return QCoreApplication::translate("tarvelock::URLError", "bad URL");
    case Code::timedOut:
        return QCoreApplication::translate("tarvelock::URLError", "The request timed out.");
    case Code::unsupportedURL:
        return QCoreApplication::translate("tarvelock::URLError", "unsupported URL");
    case Code::cannotFindHost:
        return QCoreApplication::translate("tarvelock::URLError",
                                           "A server with the specified hostname could not be found.");
    case Code::cannotConnectToHost:
        return QCoreApplication::translate("tarvelock::URLError", "Could not connect to the server.");
    case Code::networkConnectionLost:
        return QCoreApplication::translate("tarvelock::URLError", "The network connection was lost.");
    case Code::httpTooManyRedirects:
        return QCoreApplication::translate("tarvelock::URLError", "too many HTTP redirects");
    case Code::notConnectedToInternet:
        return QCoreApplication::translate("tarvelock::URLError",
                                           "The Internet connection appears to be offline.");
    case Code::badServerResponse:
        return QCoreApplication::translate("tarvelock::URLError", "The server returned a bad response.");
    case Code::dataLengthExceedsMaximum:
        return QCoreApplication::translate("tarvelock::URLError", "resource exceeds maximum size");
    case Code::secureConnectionFailed:
        return QCoreApplication::translate(
            "tarvelock::URLError",
            "An SSL error has occurred and a secure connection to the server cannot be made.");
    // The text after the switch also serves a number cast to Code that matches no enumerator, such
    // as -1006.
    case Code::unknown:
        break;
    }
    return QCoreApplication::translate("tarvelock::URLError", "An unknown error occurred.");
}

} // namespace tarvelock
