/*
 * The label keeps the adaptive colour itself rather than a resolved one, so applyColor() can write
 * the right shade into the palette at construction, on setColor() and at each appearance change.
 */
#include "TarvelockApp/Views/ThemedLabel.h"

#include "TarvelockApp/Style/StyleAppearance.h"

namespace tarvelock {

ThemedLabel::ThemedLabel(const QString& text, const QFont& font, const AdaptiveColor& color, QWidget* parent)
    : QLabel(text, parent)
    , m_color(color)
{
    setTextFormat(Qt::PlainText);
    setFont(font);
    applyColor();
    connect(&StyleAppearance::shared(), &StyleAppearance::changed, this, &ThemedLabel::applyColor);
}

void ThemedLabel::setColor(const AdaptiveColor& color)
{
    m_color = color;
    applyColor();
}

void ThemedLabel::applyColor()
{
    // Starting from the current palette leaves its other roles untouched.
    QPalette colors = palette();
    colors.setColor(QPalette::WindowText, m_color.current());
    setPalette(colors);
}

} // namespace tarvelock
