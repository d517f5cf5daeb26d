#pragma once

#include "TarvelockKit/Panel/DeviceCredentials.h"
#include "TarvelockKit/Panel/SignInOutcome.h"

#include <QString>
#include <QUrl>

#include <ostream>

// Readable values in test failures. Credentials show their ID only: the key and the token stay
// out of the output even in a failing test.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

inline void PrintTo(const QUrl& url, std::ostream* out)
{
    *out << url.toString().toStdString();
}

namespace tarvelock {

inline void PrintTo(const DeviceCredentials& credentials, std::ostream* out)
{
    *out << "DeviceCredentials{" << credentials.deviceID.toStdString() << ", secrets hidden}";
}

inline void PrintTo(const SignInOutcome& outcome, std::ostream* out)
{
    switch (outcome.kind()) {
    case SignInOutcome::Kind::approved:
        *out << "approved(";
        PrintTo(*outcome.credentials(), out);
        *out << ")";
        return;
    case SignInOutcome::Kind::expired:
        *out << "expired";
        return;
    case SignInOutcome::Kind::denied:
        *out << "denied";
        return;
    }
}

} // namespace tarvelock
