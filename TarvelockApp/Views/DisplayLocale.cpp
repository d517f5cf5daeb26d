/*
 * Chooses the display locale anew at each call, so a later change of the default locale is
 * followed.
 */
#include "TarvelockApp/Views/DisplayLocale.h"

namespace tarvelock {

QLocale displayLocale()
{
    const QLocale locale;
    return locale.language() == QLocale::C ? QLocale(QLocale::English) : locale;
}

} // namespace tarvelock
