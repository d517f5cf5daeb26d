#pragma once

#include "platform/Appearance.h"

#include <QColor>

#include <cstdint>

namespace tarvelock {

// One sRGB value: 8-bit components and an opacity.
struct ColorValue {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
    double alpha = 1;

    static constexpr ColorValue rgb(std::uint32_t hex)
    {
        return {std::uint8_t(hex >> 16), std::uint8_t(hex >> 8), std::uint8_t(hex), 1};
    }
    friend constexpr bool operator==(const ColorValue&, const ColorValue&) = default;
};

// A named colour with a light and a dark value; which one applies is decided each time it is
// resolved, so nothing needs updating when the desktop switches.
class AdaptiveColor {
public:
    constexpr AdaptiveColor(ColorValue light, ColorValue dark)
        : m_light(light)
        , m_dark(dark)
    {
    }

    // The dark value for the dark appearance; the light value for light and for any other.
    QColor resolve(Appearance::Kind appearance) const;
    // Resolved for the appearance the views are drawn in now (StyleAppearance).
    QColor current() const;
    operator QColor() const { return current(); }

    constexpr ColorValue light() const { return m_light; }
    constexpr ColorValue dark() const { return m_dark; }

private:
    ColorValue m_light;
    ColorValue m_dark;
};

constexpr AdaptiveColor adaptiveColor(ColorValue light, ColorValue dark)
{
    return AdaptiveColor(light, dark);
}

} // namespace tarvelock
