/*
 * Lowers only the wanted name, so it relies on takeRequest having stored header names in lower
 * case.
 */
#include "tools/devpanel/HttpRequest.h"

namespace tarvelock::devpanel {

QByteArray HttpRequest::value(const QByteArray& name) const
{
    const QByteArray wanted = name.toLower();
    for (const auto& [key, value] : headers) {
        if (key == wanted)
            return value;
    }
    return {};
}

} // namespace tarvelock::devpanel
