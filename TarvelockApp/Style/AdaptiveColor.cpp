/*
 * Turns a light and dark pair into a QColor; current() asks StyleAppearance on every call, so a
 * QColor kept by a caller goes stale.
 */
#include "TarvelockApp/Style/AdaptiveColor.h"

#include "TarvelockApp/Style/StyleAppearance.h"

namespace tarvelock {

QColor AdaptiveColor::resolve(Appearance::Kind appearance) const
{
    const auto& value = appearance == Appearance::Kind::dark ? m_dark : m_light;
    return QColor::fromRgbF(value.red / 255.0f, value.green / 255.0f, value.blue / 255.0f, float(value.alpha));
}

QColor AdaptiveColor::current() const
{
    return resolve(StyleAppearance::shared().current());
}

} // namespace tarvelock
