/*
 * Returns two build-time macros as QStrings; both must expand to string literals.
 */
#include "TarvelockKit/Usage/AnalyticsConfig.h"

namespace tarvelock {

QString AnalyticsConfig::endpoint()
{
    return QStringLiteral(TARVELOCK_ANALYTICS_ENDPOINT);
}

QString AnalyticsConfig::siteID()
{
    return QStringLiteral(TARVELOCK_ANALYTICS_SITE_ID);
}

} // namespace tarvelock
