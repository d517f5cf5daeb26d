/*
 * Holds the shared colours as compile-time pairs, light value first. Converting one to QColor
 * picks the value for the appearance at that moment, so convert while painting.
 */
#pragma once

#include "TarvelockApp/Style/AdaptiveColor.h"

// The palette every view draws with.
namespace tarvelock::Colors {

// Equal components with an opacity give a neutral tint that lets the surface beneath show:
// gray(25, 0.06) is 0x191919 at 6%.
constexpr ColorValue gray(std::uint8_t level, double alpha) { return {level, level, level, alpha}; }

inline constexpr AdaptiveColor paper = adaptiveColor(ColorValue::rgb(0xFFFFFF), ColorValue::rgb(0x191919));
inline constexpr AdaptiveColor cardFill = adaptiveColor(ColorValue::rgb(0xFFFFFF), ColorValue::rgb(0x222222));
inline constexpr AdaptiveColor ink = adaptiveColor(ColorValue::rgb(0x191919), ColorValue::rgb(0xEBEBEB));
inline constexpr AdaptiveColor muted = adaptiveColor(ColorValue::rgb(0x5B5B5B), ColorValue::rgb(0xA5A5A5));
inline constexpr AdaptiveColor hairline = adaptiveColor(gray(25, 0.06), gray(255, 0.08));
inline constexpr AdaptiveColor wash = adaptiveColor(gray(25, 0.05), gray(255, 0.08));
inline constexpr AdaptiveColor washHover = adaptiveColor(gray(25, 0.08), gray(255, 0.14));
inline constexpr AdaptiveColor accent = adaptiveColor(ColorValue::rgb(0x326DEA), ColorValue::rgb(0x82A7F7));
// Runs opposite to ink, so that what is drawn on an ink fill stays readable: white on 0x191919 in
// light, 0x191919 on 0xEBEBEB in dark.
inline constexpr AdaptiveColor onInk = adaptiveColor(ColorValue::rgb(0xFFFFFF), ColorValue::rgb(0x191919));
inline constexpr AdaptiveColor signalGreen = adaptiveColor(ColorValue::rgb(0x3B7531), ColorValue::rgb(0x8CCB7E));
inline constexpr AdaptiveColor signalAmber = adaptiveColor(ColorValue::rgb(0xAA5908), ColorValue::rgb(0xE6A75A));
inline constexpr AdaptiveColor signalRed = adaptiveColor(ColorValue::rgb(0xB20011), ColorValue::rgb(0xFF9890));

} // namespace tarvelock::Colors
