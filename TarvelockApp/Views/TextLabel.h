#pragma once

#include "TarvelockApp/Style/AdaptiveColor.h"

#include <QLabel>

namespace tarvelock {

// A label in one of the palette's colours that follows the appearance as it switches.
class TextLabel : public QLabel {
    Q_OBJECT

public:
    TextLabel(const QString& text, const QFont& font, AdaptiveColor color, QWidget* parent = nullptr);

    void setColor(AdaptiveColor color);
    AdaptiveColor color() const { return m_color; }

private:
    void applyColor();

    AdaptiveColor m_color;
};

} // namespace tarvelock
