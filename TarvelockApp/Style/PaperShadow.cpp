#include "TarvelockApp/Style/PaperShadow.h"

#include <QEvent>
#include <QGraphicsDropShadowEffect>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <cmath>

namespace tarvelock {

namespace {

struct Shadow {
    qreal opacity, blurRadius, offsetY;
};

// Innermost first: each layer wraps the content and the layers before it.
constexpr std::array<Shadow, 3> shadows = {{
    {0.03, 1.5, 1},
    {0.04, 10, 6},
    {0.10, 24, 18},
}};

// One wrapper with one shadow; the blur is given in device pixels, so it follows the screen's
// pixel ratio to keep the radius in points.
class ShadowLayer : public QWidget {
public:
    ShadowLayer(QWidget* inner, const Shadow& shadow)
        : m_shadow(shadow)
        , m_effect(new QGraphicsDropShadowEffect(this))
    {
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(inner);
        m_effect->setColor(QColor::fromRgbF(0, 0, 0, float(shadow.opacity)));
        m_effect->setOffset(0, shadow.offsetY);
        setGraphicsEffect(m_effect);
        applyRatio();
    }

protected:
    void changeEvent(QEvent* event) override
    {
        if (event->type() == QEvent::ScreenChangeInternal)
            applyRatio();
        QWidget::changeEvent(event);
    }

    void showEvent(QShowEvent* event) override
    {
        applyRatio();
        QWidget::showEvent(event);
    }

private:
    void applyRatio() { m_effect->setBlurRadius(m_shadow.blurRadius * devicePixelRatioF()); }

    Shadow m_shadow;
    QGraphicsDropShadowEffect* m_effect;
};

} // namespace

QMargins PaperShadow::shadowMargins()
{
    // Room for the widest shadow: its blur on every side, shifted down by its offset.
    const auto& widest = shadows.back();
    const int blur = int(std::ceil(widest.blurRadius));
    const int offset = int(std::ceil(widest.offsetY));
    return QMargins(blur, std::max(0, blur - offset), blur, blur + offset);
}

PaperShadow::PaperShadow(QWidget* content, QWidget* parent)
    : QWidget(parent)
    , m_content(content)
{
    QWidget* inner = content;
    for (const auto& shadow : shadows)
        inner = new ShadowLayer(inner, shadow);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(shadowMargins());
    layout->addWidget(inner);
}

} // namespace tarvelock
