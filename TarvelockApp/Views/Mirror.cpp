/*
 * Turns drawn rectangles and text flags around for right-to-left languages, asking the
 * application's direction on each call.
 */
#include "TarvelockApp/Views/Mirror.h"

#include <QGuiApplication>

namespace tarvelock {

bool Mirror::active()
{
    return QGuiApplication::isRightToLeft();
}

QRectF Mirror::rect(const QRectF& rect, const QRectF& within)
{
    if (!active())
        return rect;
    // Within 0 to 100, a rect from 10 to 30 lands at 70 to 90.
    return QRectF(within.left() + within.right() - rect.right(), rect.top(), rect.width(), rect.height());
}

int Mirror::leftToRight(int flags)
{
    return alignment(flags) | Qt::TextForceLeftToRight;
}

int Mirror::alignment(int flags)
{
    flags |= Qt::AlignAbsolute;
    if (!active())
        return flags;
    const int horizontal = flags & (Qt::AlignLeft | Qt::AlignRight);
    // Flags naming neither side stay as they are.
    if (horizontal == Qt::AlignLeft || horizontal == Qt::AlignRight)
        flags ^= Qt::AlignLeft | Qt::AlignRight;
    return flags;
}

} // namespace tarvelock
