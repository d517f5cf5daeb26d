#pragma once

class QWidget;

namespace tarvelock {

// Keeps a widget out of what screen readers see, for pieces that only repeat what is read beside
// them or only decorate: its parent does not list it among its children, and the widget itself,
// asked directly, is invisible and has no text. Call it before anything asks for the widget's
// accessible interface (in its constructor).
void hideFromAccessibility(QWidget& widget);

} // namespace tarvelock
