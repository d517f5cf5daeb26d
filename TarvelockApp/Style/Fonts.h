#pragma once

#include <QFont>

namespace tarvelock {

// The two faces of the client, by size in points (one point is one device-independent pixel).
// Each call looks the face up anew and falls back to the system font when it is missing.

// "Inter-Regular", "Inter-Medium" or "Inter-SemiBold" by weight; else the system font at the
// requested weight.
QFont textFont(qreal size, QFont::Weight weight);
// "GoogleSansFlex-Medium"; else the system font at medium weight, or "Inter-Medium" where the
// system face has no medium weight.
QFont displayFont(qreal size);
// The system's fixed-pitch font, for addresses, codes and the licence text.
QFont monospacedFont(qreal size, QFont::Weight weight = QFont::Normal);

} // namespace tarvelock
