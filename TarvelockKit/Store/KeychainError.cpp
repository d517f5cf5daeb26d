/*
 * Hands domain, code and description to Error; status -50 with an empty message reads "Keychain
 * error -50".
 */
#include "TarvelockKit/Store/KeychainError.h"

namespace tarvelock {

KeychainError::KeychainError(std::int32_t status, const QString& storeMessage)
    : Error(domain, status,
            storeMessage.isEmpty() ? QStringLiteral("Keychain error ") + QString::number(status)
                                   : storeMessage)
{
}

} // namespace tarvelock
