#pragma once

#include "TarvelockCore/Error.h"

namespace tarvelock {

// A failure of URL loading. The codes keep the numbers of the common URL-loading error codes.
class URLError : public Error {
public:
    enum class Code : int {
        unknown = -1,
        cancelled = -999,
        badURL = -1000,
        timedOut = -1001,
        unsupportedURL = -1002,
        cannotFindHost = -1003,
        cannotConnectToHost = -1004,
        networkConnectionLost = -1005,
        httpTooManyRedirects = -1007,
        notConnectedToInternet = -1009,
        badServerResponse = -1011,
        dataLengthExceedsMaximum = -1103,
        secureConnectionFailed = -1200,
    };

    static inline const QString domain = QStringLiteral("NSURLErrorDomain");

    explicit URLError(Code code);
    URLError(Code code, QString localizedDescription);

    Code urlCode() const { return static_cast<Code>(code()); }

    static QString describe(Code code);
};

} // namespace tarvelock
