#include "TarvelockApp/Views/TextLabel.h"

#include "TarvelockApp/Style/StyleAppearance.h"

namespace tarvelock {

TextLabel::TextLabel(const QString& text, const QFont& font, AdaptiveColor color, QWidget* parent)
    : QLabel(text, parent)
    , m_color(color)
{
    setFont(font);
    setTextFormat(Qt::PlainText);
    applyColor();
    connect(&StyleAppearance::shared(), &StyleAppearance::changed, this, &TextLabel::applyColor);
}

void TextLabel::setColor(AdaptiveColor color)
{
    m_color = color;
    applyColor();
}

void TextLabel::applyColor()
{
    QPalette palette = this->palette();
    const QColor color = m_color.current();
    palette.setColor(QPalette::WindowText, color);
    palette.setColor(QPalette::Text, color);
    // A disabled label keeps its colour; the row it sits in dims as a whole.
    palette.setColor(QPalette::Disabled, QPalette::WindowText, color);
    palette.setColor(QPalette::Disabled, QPalette::Text, color);
    setPalette(palette);
}

} // namespace tarvelock
