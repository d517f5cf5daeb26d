#pragma once

#include <QRectF>

namespace tarvelock {

// Where a drawn part goes when the client speaks a right-to-left language: the views place
// their parts for left-to-right and let this turn them about the middle of what holds them, as
// Qt's layouts turn widgets. Addresses, DNS names, codes and links are read left to right
// whatever the language, so their text keeps that direction.
class Mirror {
public:
    static bool active();
    // `rect` turned about the vertical middle of `within` when active, else `rect`.
    static QRectF rect(const QRectF& rect, const QRectF& within);
    // A drawn text's flags with left and right exchanged when active, made absolute so that
    // no painter's direction exchanges them again.
    static int alignment(int flags);
    // The same for a text that runs left to right in every language: an address, a code, a link.
    static int leftToRight(int flags);
};

} // namespace tarvelock
