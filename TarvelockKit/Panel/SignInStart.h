#pragma once

#include "TarvelockKit/Json/JsonFields.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <optional>

namespace tarvelock {

class JsonWriter;

// The Panel's answer to a started sign-in: the codes, where to approve it, until when, and
// how many seconds to wait between token requests.
struct SignInStart {
    QString deviceCode;
    QString userCode;
    QString verificationURL;
    std::optional<QDateTime> expiresAt;
    qint64 interval = 0;

    static SignInStart decode(const JsonObject& object);
    void write(JsonWriter& writer) const;
    QByteArray toJson() const;

    friend bool operator==(const SignInStart&, const SignInStart&) = default;
};

} // namespace tarvelock
