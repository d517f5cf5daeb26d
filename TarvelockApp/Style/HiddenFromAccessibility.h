#pragma once

#include <QAccessible>

#include <optional>

class QWidget;

namespace tarvelock {

// Keeps a widget out of what screen readers see, for pieces that only repeat what is read beside
// them or only decorate: its parent does not list it among its children, and the widget itself,
// asked directly, is invisible and has no text. Call it before anything asks for the widget's
// accessible interface (in its constructor).
void hideFromAccessibility(QWidget& widget);

// The role screen readers are told for a widget that its class does not describe well: a plain
// widget that is a text or a pane, a button that is a link. A plain top-level widget is a window
// without one. Call it before anything asks for the widget's accessible interface.
void setAccessibleRole(QWidget& widget, QAccessible::Role role);
std::optional<QAccessible::Role> accessibleRole(const QWidget& widget);

} // namespace tarvelock
