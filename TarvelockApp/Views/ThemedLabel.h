#pragma once

#include "TarvelockApp/Style/AdaptiveColor.h"

#include <QLabel>

namespace tarvelock {

// A plain-text label in one of the palette's colours, which it resolves again whenever the
// appearance switches.
class ThemedLabel : public QLabel {
    Q_OBJECT

public:
    ThemedLabel(const QString& text, const QFont& font, const AdaptiveColor& color,
                QWidget* parent = nullptr);

    void setColor(const AdaptiveColor& color);
    const AdaptiveColor& color() const { return m_color; }

private:
    void applyColor();

    AdaptiveColor m_color;
};

} // namespace tarvelock
