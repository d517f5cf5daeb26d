#pragma once

#include "TarvelockKit/Json/JsonFields.h"
#include "TarvelockKit/Panel/PanelTransport.h"

#include <QDateTime>
#include <QStringView>

#include <optional>
#include <string_view>

namespace tarvelock {

// The rules every Panel request follows: where it goes, how it is built, which answers
// succeed, and how dates in a reply are read.
class PanelRequest {
public:
    static constexpr double postTimeoutSeconds = 30;
    static constexpr double deleteTimeoutSeconds = 10;

    // The base without any trailing "/", then "/api/v1", then `path`. Fails with URLError
    // badURL when that is not an absolute URL, before anything is sent.
    static QUrl endpoint(const QUrl& panel, QStringView path);

    // A POST of a JSON body that expects JSON back.
    static HttpRequest jsonPost(QUrl url, QByteArray body);

    // A DELETE authorized by the device's bearer token: no body and no Content-Type.
    static HttpRequest authorizedDelete(QUrl url, const QString& token);

    // Fails with the answer's PanelProblem when its status is outside 200 to 299.
    static void requireSuccess(const PanelTransport::Reply& reply);

    // A date field: a string in the internet date-time form, with or without fractional
    // seconds. Another form fails as corrupted data with "bad date " and the text received.
    static std::optional<QDateTime> optionalDate(std::optional<std::string_view> text, const JsonPath& at);
};

} // namespace tarvelock
