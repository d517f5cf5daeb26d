#include "TarvelockApp/Views/ErrorLine.h"

#include "TarvelockApp/Style/Colors.h"
#include "TarvelockApp/Style/Fonts.h"
#include "TarvelockApp/Style/HiddenFromAccessibility.h"
#include "TarvelockApp/Style/StyleAppearance.h"
#include "TarvelockApp/Views/Glyphs.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

namespace tarvelock {

namespace {

constexpr qreal textSize = 12;
constexpr int spacing = 6;

// The icon at the size of a symbol beside the text, aligned with its first line.
class ErrorIcon : public QWidget {
public:
    explicit ErrorIcon(QWidget* parent)
        : QWidget(parent)
    {
        const QFontMetrics metrics(textFont(textSize, QFont::Normal));
        const int side = metrics.height();
        setFixedSize(side, side);
        // The text says it all; the icon only marks it.
        hideFromAccessibility(*this);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        const qreal side = 0.9 * width();
        const QRectF box((width() - side) / 2, (height() - side) / 2, side, side);
        Glyphs::exclamationCircle(painter, box, Colors::signalRed.current());
    }
};

} // namespace

ErrorLine::ErrorLine(const QString& text, QWidget* parent)
    : QWidget(parent)
    , m_text(new QLabel(text, this))
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    layout->addWidget(new ErrorIcon(this), 0, Qt::AlignTop);
    layout->addWidget(m_text, 1, Qt::AlignTop);

    m_text->setTextFormat(Qt::PlainText);
    m_text->setFont(textFont(textSize, QFont::Normal));
    // The text is as high as its lines at the width it gets, and given more it stays at the top
    // beside the icon. A new size policy forgets the height for width, so it is asked for anew.
    m_text->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Minimum);
    policy.setHeightForWidth(true);
    m_text->setSizePolicy(policy);
    m_text->setWordWrap(true);
    setSizePolicy(policy);
    applyColors();
    connect(&StyleAppearance::shared(), &StyleAppearance::changed, this, &ErrorLine::applyColors);
}

void ErrorLine::setText(const QString& text)
{
    m_text->setText(text);
    keepTextHeight();
}

QString ErrorLine::text() const
{
    return m_text->text();
}

void ErrorLine::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    keepTextHeight();
}

// Layouts give a window no less than its minimum height, which knows nothing of wrapped text;
// the height the text needs at the current width becomes the minimum, so it is never cut.
void ErrorLine::keepTextHeight()
{
    const int needed = layout()->totalHeightForWidth(width());
    if (needed > 0 && minimumHeight() != needed)
        setMinimumHeight(needed);
}

void ErrorLine::applyColors()
{
    // A label draws with the text role, not the window text, where it inherits the base
    // background of a scroll area's viewport, as it does in the panel's body: both are red.
    QPalette palette = m_text->palette();
    palette.setColor(QPalette::WindowText, Colors::signalRed.current());
    palette.setColor(QPalette::Text, Colors::signalRed.current());
    m_text->setPalette(palette);
}

} // namespace tarvelock
