#pragma once

class QScrollBar;

namespace tarvelock {

// The bar's width, in points.
inline constexpr int thinScrollBarWidth = 10;

// Gives `bar` the client's thin vertical scroll indicator: a rounded handle in the ink at a
// quarter of its strength, with no arrows or groove. The colour follows the appearance as it
// switches. The style is set on the bar alone, so the views around it keep their own look.
void useThinScrollBar(QScrollBar& bar);

} // namespace tarvelock
