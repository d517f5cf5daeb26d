/*
 * Builds the error from a status code; with an empty store message, status 5 reads "Keychain error
 * 5" before translation.
 */
#include "TarvelockKit/Store/KeychainError.h"

#include <QCoreApplication>

namespace tarvelock {

KeychainError::KeychainError(std::int32_t status, const QString& storeMessage)
    : Error(domain, status,
            storeMessage.isEmpty()
                ? QCoreApplication::translate("tarvelock::KeychainError", "Keychain error %1").arg(status)
                : storeMessage)
{
}

} // namespace tarvelock
