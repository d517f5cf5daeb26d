#pragma once

class QMenu;

namespace tarvelock {

// Menus and tooltips in the kit's colours and text face: paper, ink, a hairline border and the
// wash under the pointed item, in the appearance the views are drawn in now, switching live.
class PopupStyle {
public:
    // Styles `menu` now and at every switch of the appearance, for as long as it lives.
    static void follow(QMenu& menu);
    // Draws every tooltip the application shows from now on in the colours of the moment, in
    // the text face; called again at each switch.
    static void styleToolTips();
};

} // namespace tarvelock
