#pragma once

#include <QUrl>

namespace tarvelock {

// The Panel this build signs in to unless the user set an override.
class PanelDefaults {
public:
    PanelDefaults() = delete;

    // The build's Panel address: an https URL with no path, parsed once on first use.
    static const QUrl& defaultURL();
};

} // namespace tarvelock
