#include "TarvelockApp/Style/PaperShadow.h"

#include "TarvelockApp/Style/StyleAppearance.h"

#include <QEvent>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace tarvelock {

namespace {

struct Shadow {
    qreal opacity, blurRadius, offsetY;
};

// In the order they are cast: each one by the content and the shadows before it.
constexpr std::array<Shadow, 3> shadows = {{
    {0.03, 1.5, 1},
    {0.04, 10, 6},
    {0.10, 24, 18},
}};

// A coverage (alpha) plane of floats in [0, 1], row after row.
struct Plane {
    int width = 0;
    int height = 0;
    std::vector<float> values;

    float& at(int x, int y) { return values[std::size_t(y) * std::size_t(width) + std::size_t(x)]; }
    float at(int x, int y) const { return values[std::size_t(y) * std::size_t(width) + std::size_t(x)]; }
};

// Running sums leave residues of rounding where the coverage is zero; they are cut off, since
// arithmetic on such tiny (denormal) floats is many times slower than on ordinary ones.
constexpr float negligible = 1e-6f;

float settle(float sum)
{
    return sum < negligible ? 0.0f : sum;
}

// One pass of a box blur of half-width `radius` along rows, transparent outside.
void blurRows(Plane& plane, int radius)
{
    const float scale = 1.0f / float(2 * radius + 1);
    std::vector<float> line(static_cast<std::size_t>(plane.width));
    for (int y = 0; y < plane.height; ++y) {
        float* row = &plane.at(0, y);
        std::copy(row, row + plane.width, line.begin());
        float sum = 0;
        for (int x = 0; x < std::min(radius, plane.width); ++x)
            sum += line[std::size_t(x)];
        for (int x = 0; x < plane.width; ++x) {
            if (x + radius < plane.width)
                sum += line[std::size_t(x + radius)];
            if (x - radius - 1 >= 0)
                sum = settle(sum - line[std::size_t(x - radius - 1)]);
            row[x] = sum * scale;
        }
    }
}

// The same along columns, keeping one running sum per column so that rows are read in order.
void blurColumns(Plane& plane, int radius)
{
    const float scale = 1.0f / float(2 * radius + 1);
    const std::size_t width = std::size_t(plane.width);
    std::vector<float> sums(width, 0.0f);
    std::vector<float> out(plane.values.size());
    for (int y = 0; y < std::min(radius, plane.height); ++y)
        for (std::size_t x = 0; x < width; ++x)
            sums[x] += plane.at(int(x), y);
    for (int y = 0; y < plane.height; ++y) {
        if (y + radius < plane.height) {
            const float* entering = &plane.at(0, y + radius);
            for (std::size_t x = 0; x < width; ++x)
                sums[x] += entering[x];
        }
        if (y - radius - 1 >= 0) {
            const float* leaving = &plane.at(0, y - radius - 1);
            for (std::size_t x = 0; x < width; ++x)
                sums[x] = settle(sums[x] - leaving[x]);
        }
        float* row = &out[std::size_t(y) * width];
        for (std::size_t x = 0; x < width; ++x)
            row[x] = sums[x] * scale;
    }
    plane.values.swap(out);
}

// A Gaussian blur of standard deviation `sigma`, approximated by three box blurs.
void gaussianBlur(Plane& plane, double sigma)
{
    if (sigma <= 0)
        return;
    const double ideal = std::sqrt(4 * sigma * sigma + 1);
    int lower = int(std::floor(ideal));
    if (lower % 2 == 0)
        --lower;
    const int upper = lower + 2;
    const int lowerCount =
        int(std::round((12 * sigma * sigma - 3.0 * lower * lower - 12.0 * lower - 9) / (-4.0 * lower - 4)));
    for (int pass = 0; pass < 3; ++pass) {
        const int radius = ((pass < lowerCount ? lower : upper) - 1) / 2;
        if (radius <= 0)
            continue;
        blurRows(plane, radius);
        blurColumns(plane, radius);
    }
}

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
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(shadowMargins());
    layout->addWidget(content);
    content->installEventFilter(this);
    connect(&StyleAppearance::shared(), &StyleAppearance::changed, this, &PaperShadow::invalidateShadow);
}

void PaperShadow::invalidateShadow()
{
    m_shadow = {};
    update();
}

bool PaperShadow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_content && (event->type() == QEvent::Resize || event->type() == QEvent::Show))
        invalidateShadow();
    return QWidget::eventFilter(watched, event);
}

// The shadows are blurred once from the content's outline and kept, so that repainting what is
// inside the card costs no blur; Qt's drop-shadow effects would blur all three again each time.
void PaperShadow::rebuildShadow()
{
    const qreal ratio = devicePixelRatioF();
    const QMargins room = shadowMargins();
    const QSize area = m_content->size().grownBy(room);
    const QSize pixels(int(std::ceil(area.width() * ratio)), int(std::ceil(area.height() * ratio)));
    m_shadowSize = m_content->size();
    m_shadowRatio = ratio;

    QImage outline(pixels, QImage::Format_ARGB32_Premultiplied);
    outline.setDevicePixelRatio(ratio);
    outline.fill(Qt::transparent);
    m_content->render(&outline, QPoint(room.left(), room.top()), QRegion(),
                      QWidget::DrawWindowBackground | QWidget::DrawChildren);

    Plane layer{pixels.width(), pixels.height(),
                std::vector<float>(std::size_t(pixels.width() * pixels.height()))};
    for (int y = 0; y < layer.height; ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(outline.constScanLine(y));
        for (int x = 0; x < layer.width; ++x)
            layer.at(x, y) = float(qAlpha(row[x])) / 255.0f;
    }
    // What each shadow lets through, multiplied: the shadows are all black, one over the other.
    std::vector<float> clear(layer.values.size(), 1.0f);
    for (const auto& shadow : shadows) {
        Plane cast = layer;
        gaussianBlur(cast, shadow.blurRadius * ratio / 2);
        const int shift = int(std::lround(shadow.offsetY * ratio));
        for (int y = layer.height - 1; y >= 0; --y) {
            for (int x = 0; x < layer.width; ++x) {
                const float below = y - shift >= 0 ? cast.at(x, y - shift) : 0.0f;
                const float alpha = settle(float(shadow.opacity) * below);
                float& covered = layer.at(x, y);
                covered = covered + alpha * (1 - covered);
                clear[std::size_t(y) * std::size_t(layer.width) + std::size_t(x)] *= 1 - alpha;
            }
        }
    }

    m_shadow = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
    m_shadow.setDevicePixelRatio(ratio);
    for (int y = 0; y < pixels.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(m_shadow.scanLine(y));
        for (int x = 0; x < pixels.width(); ++x) {
            const float alpha = 1 - clear[std::size_t(y) * std::size_t(pixels.width()) + std::size_t(x)];
            row[x] = qRgba(0, 0, 0, int(std::lround(std::clamp(alpha, 0.0f, 1.0f) * 255)));
        }
    }
}

void PaperShadow::paintEvent(QPaintEvent*)
{
    if (m_content->isHidden() || m_content->size().isEmpty())
        return;
    if (m_shadow.isNull() || m_shadowSize != m_content->size() || m_shadowRatio != devicePixelRatioF())
        rebuildShadow();
    const QMargins room = shadowMargins();
    QPainter painter(this);
    painter.drawImage(m_content->geometry().topLeft() - QPoint(room.left(), room.top()), m_shadow);
}

} // namespace tarvelock
