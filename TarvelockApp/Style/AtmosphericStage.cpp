#include "TarvelockApp/Style/AtmosphericStage.h"

#include "TarvelockApp/Style/StyleAppearance.h"

#include <QPaintEvent>
#include <QPainter>
#include <QRadialGradient>

#include <cmath>

namespace tarvelock {

namespace {

QColor srgb(qreal red, qreal green, qreal blue, qreal alpha = 1)
{
    return QColor::fromRgbF(float(red), float(green), float(blue), float(alpha));
}

// Where a glow sits and how large it is, as fractions of the stage's width and height.
struct GlowShape {
    qreal width, height, x, y;
};

constexpr std::array<GlowShape, 3> shapes = {{
    {1.24, 1.64, 0.04, 1.04},
    {1.16, 1.56, 0.96, 1.02},
    {1.44, 1.16, 0.58, -0.08},
}};

// The share of an ellipse's width at which its glow has faded out.
constexpr qreal fadeRadius = 0.36;

} // namespace

AtmosphericStage::AtmosphericStage(QWidget* parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

QColor AtmosphericStage::baseColor(Appearance::Kind scheme)
{
    if (scheme == Appearance::Kind::dark)
        return srgb(0.098, 0.098, 0.098);
    return srgb(0.898, 0.933, 1.0);
}

std::array<AtmosphericStage::Glow, 3> AtmosphericStage::glows(QSizeF size, Appearance::Kind scheme)
{
    const bool dark = scheme == Appearance::Kind::dark;
    const std::array<QColor, 3> colors =
        dark ? std::array{srgb(0.2, 0.34, 0.8, 0.35), srgb(0.12, 0.45, 0.62, 0.30), srgb(1, 1, 1, 0.04)}
             : std::array{srgb(0.26, 0.47, 0.97, 0.62), srgb(0.3, 0.66, 0.98, 0.50),
                          srgb(0.55, 0.66, 0.95, 0.30)};
    std::array<Glow, 3> result;
    for (std::size_t i = 0; i < shapes.size(); ++i) {
        const auto& shape = shapes[i];
        result[i] = Glow{colors[i], QSizeF(shape.width * size.width(), shape.height * size.height()),
                         QPointF(shape.x * size.width(), shape.y * size.height())};
    }
    return result;
}

void AtmosphericStage::paint(QPainter& painter, const QRectF& area, Appearance::Kind scheme)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setClipRect(area);
    painter.fillRect(area, baseColor(scheme));
    painter.setPen(Qt::NoPen);
    for (const auto& glow : glows(area.size(), scheme)) {
        const QPointF centre = area.topLeft() + glow.centre;
        QRadialGradient gradient(centre, fadeRadius * glow.ellipse.width());
        QColor clear = glow.color;
        clear.setAlphaF(0);
        gradient.setColorAt(0, glow.color);
        gradient.setColorAt(1, clear);
        painter.setBrush(gradient);
        painter.drawEllipse(centre, glow.ellipse.width() / 2, glow.ellipse.height() / 2);
    }
    painter.restore();
}

// The glows cost about seventy times a plain fill, and the stage is repainted under every change
// of the views above it, so it is drawn once per size and scheme and copied from then on.
void AtmosphericStage::paintEvent(QPaintEvent* event)
{
    const Appearance::Kind scheme = StyleAppearance::shared().current() == Appearance::Kind::dark
                                        ? Appearance::Kind::dark
                                        : Appearance::Kind::light;
    const qreal ratio = devicePixelRatioF();
    const QSize pixels(int(std::ceil(width() * ratio)), int(std::ceil(height() * ratio)));
    if (m_drawn.size() != pixels || m_drawn.devicePixelRatio() != ratio || m_drawnScheme != scheme) {
        m_drawn = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
        m_drawn.setDevicePixelRatio(ratio);
        QPainter drawing(&m_drawn);
        paint(drawing, rect(), scheme);
        m_drawnScheme = scheme;
    }
    QPainter painter(this);
    const QRect dirty = event->rect();
    painter.drawImage(dirty, m_drawn, QRectF(QPointF(dirty.topLeft()) * ratio, QSizeF(dirty.size()) * ratio));
}

} // namespace tarvelock
