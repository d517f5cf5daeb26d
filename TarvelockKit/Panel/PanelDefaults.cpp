#include "TarvelockKit/Panel/PanelDefaults.h"

namespace tarvelock {

const QUrl& PanelDefaults::defaultURL()
{
    // The build checks that the setting is an https URL without a path, so this parse holds.
    static const QUrl url(QStringLiteral(TARVELOCK_PANEL_URL), QUrl::StrictMode);
    return url;
}

} // namespace tarvelock
