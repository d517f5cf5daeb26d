#pragma once

#include <QString>

namespace tarvelock {

// Where this build reports usage events; an empty endpoint means it reports none.
class AnalyticsConfig {
public:
    AnalyticsConfig() = delete;

    static QString endpoint();
    static QString siteID();
};

} // namespace tarvelock
