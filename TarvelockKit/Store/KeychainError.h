#pragma once

#include "TarvelockCore/Error.h"

#include <cstdint>

namespace tarvelock {

// A failure of the secret store, with its status code. The description is the store's own text
// for the failure, or "Keychain error " and the code when the store gave none.
class KeychainError : public Error {
public:
    static inline const QString domain = QStringLiteral("NSOSStatusErrorDomain");

    explicit KeychainError(std::int32_t status, const QString& storeMessage = {});

    std::int32_t status() const { return static_cast<std::int32_t>(code()); }
};

} // namespace tarvelock
