/*
 * Gives each cancellation the same domain and code, with its text translated on construction.
 */
#include "TarvelockCore/CancellationError.h"

#include <QCoreApplication>

namespace tarvelock {

CancellationError::CancellationError()
    : Error(domain, 1,
            QCoreApplication::translate("tarvelock::CancellationError", "The operation was cancelled."))
{
}

} // namespace tarvelock
