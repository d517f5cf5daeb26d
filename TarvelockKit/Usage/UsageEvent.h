#pragma once

#include <QString>
#include <QStringView>

#include <optional>

namespace tarvelock {

// The moments of the client's life that it reports.
enum class UsageEvent { appOpened, signedIn, connected, disconnected };

QString rawValue(UsageEvent event);

// Exactly the four raw values, compared with case; anything else is no event.
std::optional<UsageEvent> usageEventFromRawValue(QStringView text);

} // namespace tarvelock
