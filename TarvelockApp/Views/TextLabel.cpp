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
    // A disabled label, such as the text of a setting that cannot be changed now, fades to half.
    QColor faded = color;
    faded.setAlphaF(color.alphaF() * 0.5);
    palette.setColor(QPalette::Disabled, QPalette::WindowText, faded);
    palette.setColor(QPalette::Disabled, QPalette::Text, faded);
    setPalette(palette);
}

} // namespace tarvelock
