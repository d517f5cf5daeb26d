#pragma once

#include <QColor>
#include <QRectF>

class QPainter;

// The two icons of the views, drawn so that they look the same with or without an icon theme.
namespace tarvelock::Glyphs {

// An exclamation mark in a circle, filling `box`.
void exclamationCircle(QPainter& painter, const QRectF& box, const QColor& color);
// An arrow pointing up and to the right, filling `box`.
void arrowUpRight(QPainter& painter, const QRectF& box, const QColor& color);

} // namespace tarvelock::Glyphs
