/*
 * Maps usage events to their wire names and back, the reverse by comparing with rawValue() so that
 * the names are written once.
 */
#include "TarvelockKit/Usage/UsageEvent.h"

namespace tarvelock {

QString rawValue(UsageEvent event)
{
    switch (event) {
    case UsageEvent::appOpened:
        return QStringLiteral("app_opened");
    case UsageEvent::signedIn:
        return QStringLiteral("signed_in");
    case UsageEvent::connected:
        return QStringLiteral("connected");
    case UsageEvent::disconnected:
        break;
    }
    return QStringLiteral("disconnected");
}

std::optional<UsageEvent> usageEventFromRawValue(QStringView text)
{
    // A new event must be added to this list as well as to the switch, or its name reads as no
    // event.
    for (auto event :
         {UsageEvent::appOpened, UsageEvent::signedIn, UsageEvent::connected, UsageEvent::disconnected}) {
        if (text == rawValue(event))
            return event;
    }
    return std::nullopt;
}

} // namespace tarvelock
