/*
 * Gives every cancellation the same domain, code and text.
 */
#include "TarvelockKit/Core/CancellationError.h"

namespace tarvelock {

CancellationError::CancellationError()
    : Error(domain, 1, QStringLiteral("The operation was cancelled."))
{
}

} // namespace tarvelock
