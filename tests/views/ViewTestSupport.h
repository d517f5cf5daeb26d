#pragma once

#include "TarvelockApp/Style/AdaptiveColor.h"

#include <QColor>
#include <QImage>
#include <QString>

#include <functional>
#include <ostream>

class QWidget;

inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

inline void PrintTo(const QColor& color, std::ostream* out)
{
    *out << color.name(QColor::HexArgb).toStdString();
}

namespace tarvelock::test {

// Blocks in the event loop until `condition` holds, looking every few milliseconds; false when
// `milliseconds` pass first.
bool waitFor(const std::function<bool()>& condition, int milliseconds = 5000);

// Runs the event loop for `milliseconds`, for checks that something has not happened yet.
void runEventLoop(int milliseconds);

// The widget painted with its children onto `background`, at the screen's pixels per point;
// nothing of a window background is drawn. A widget never resized gets its size hint first.
QImage render(QWidget& widget, const QColor& background = Qt::transparent);

// `top` composed over an opaque `bottom`, as a painter draws it.
QColor over(const QColor& top, const QColor& bottom);

// The colour of the pixel at a point (x, y) of the image, unpremultiplied, and whether two colours differ by
// at most `tolerance` in every channel.
QColor pixel(const QImage& image, int x, int y);
bool near(const QColor& actual, const QColor& expected, int tolerance = 2);
// The smallest rectangle of device pixels within `area` (device pixels too) that holds every
// pixel not fully transparent; empty when there is none.
QRect inkBounds(const QImage& image, const QRect& area);

// Holds an appearance for the life of the object and goes back to light afterwards.
class HeldAppearance {
public:
    explicit HeldAppearance(Appearance::Kind kind);
    ~HeldAppearance();
};

} // namespace tarvelock::test
