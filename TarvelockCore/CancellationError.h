#pragma once

#include "TarvelockCore/Error.h"

namespace tarvelock {

// Raised by a cancellable await when its task was cancelled.
class CancellationError : public Error {
public:
    static inline const QString domain = QStringLiteral("Tarvelock.CancellationError");

    CancellationError();
};

} // namespace tarvelock
