/*
 * Paints the tray picture as vector shapes and hands it out as a pixmap, a multi-size icon, an
 * image or raw pixel words. Each of these outputs goes through drawMenuBarIcon, which chooses
 * between full and faded drawing and leaves the shapes to drawShapes. The methods share no state:
 * colour, scale and connection come in with each call. Choosing a readable ink is a separate step,
 * and the drawing methods take the ink as given.
 */
#include "TarvelockApp/Shell/MenuBarIcon.h"

#include <QPainter>
#include <QPainterPath>
#include <QPen>

#include <algorithm>
#include <cmath>

namespace tarvelock {

void MenuBarIcon::drawMenuBarIcon(QPainter& painter, bool connected, const QColor& ink,
                                  const std::optional<QColor>& edge)
{
    if (connected) {
        drawShapes(painter, ink, edge);
        return;
    }
    // The dimmed icon is faded as one picture: shapes faded one by one would darken where the
    // lane crosses the dots. It is drawn at the device's own scale, so that it stays as sharp.
    const QTransform toDevice = painter.deviceTransform();
    const QRectF onDevice = toDevice.mapRect(QRectF(0, 0, size, size));
    // Rounds outwards to whole pixels, so a fractional position cuts nothing off: a span from 0.5
    // to 18.5 becomes 0 to 19.
    const QRect pixels = onDevice.toAlignedRect();
    if (pixels.isEmpty())
        return;
    QImage layer(pixels.size(), QImage::Format_ARGB32_Premultiplied);
    layer.fill(Qt::transparent);
    {
        QPainter layerPainter(&layer);
        // The left transform applies first: points go to device pixels, then shift so that the
        // picture's corner falls on the layer's origin.
        layerPainter.setTransform(toDevice * QTransform::fromTranslate(-pixels.left(), -pixels.top()));
        drawShapes(layerPainter, ink, edge);
    }
    painter.save();
    // Multiplying keeps an opacity the caller has set: 0.5 becomes 0.225.
    painter.setOpacity(painter.opacity() * dimmedAlpha);
    // The inverse mapping cancels the painter's own transform, so layer pixels land on the device
    // pixels they were drawn for.
    painter.drawImage(toDevice.inverted().mapRect(QRectF(pixels)), layer);
    painter.restore();
}

void MenuBarIcon::drawShapes(QPainter& painter, const QColor& ink, const std::optional<QColor>& edge)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath lane(QPointF(4, 14));
    lane.cubicTo(QPointF(9, 14), QPointF(9, 4), QPointF(14, 4));
    // The ring is the same shapes grown by its width, drawn first and covered by the shapes.
    const auto draw = [&](QColor color, qreal grown) {
        // Replaces whatever alpha the given colour had.
        color.setAlphaF(float(connectedAlpha));
        // A stroke is centred on its path, so growing by 1 on both sides widens it from 2.2 to
        // 4.2.
        painter.setPen(QPen(color, 2.2 + 2 * grown, Qt::SolidLine, Qt::RoundCap));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(lane);
        painter.setPen(Qt::NoPen);
        painter.setBrush(color);
        // The dots are centred on the lane's ends, (4, 14) and (14, 4). Grown by 1, their radius
        // is 3.6, which still fits the 18-point square.
        painter.drawEllipse(QRectF(1.4, 11.4, 5.2, 5.2).adjusted(-grown, -grown, grown, grown));
        painter.drawEllipse(QRectF(11.4, 1.4, 5.2, 5.2).adjusted(-grown, -grown, grown, grown));
    };
    if (edge)
        draw(*edge, edgeWidth);
    draw(ink, 0);
    painter.restore();
}

QPixmap MenuBarIcon::pixmap(bool connected, const QColor& ink, qreal devicePixelRatio)
{
    // Rounded up so that no part is cut off: a ratio of 1.25 gives 22.5, hence 23 pixels.
    const int pixels = int(std::ceil(size * devicePixelRatio));
    QPixmap pixmap(pixels, pixels);
    pixmap.setDevicePixelRatio(devicePixelRatio);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    drawMenuBarIcon(painter, connected, ink);
    return pixmap;
}

QIcon MenuBarIcon::icon(bool connected, const QColor& ink, qreal devicePixelRatio)
{
    QIcon icon;
    icon.addPixmap(pixmap(connected, ink, 1));
    icon.addPixmap(pixmap(connected, ink, 2));
    if (devicePixelRatio != 1 && devicePixelRatio != 2)
        icon.addPixmap(pixmap(connected, ink, devicePixelRatio));
    return icon;
}

QImage MenuBarIcon::image(bool connected, const QColor& ink, int pixels, const std::optional<QColor>& edge)
{
    QImage image(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.scale(pixels / size, pixels / size);
    drawMenuBarIcon(painter, connected, ink, edge);
    painter.end();
    return image.convertToFormat(QImage::Format_ARGB32);
}

QList<StatusNotifierItem::Pixmap> MenuBarIcon::hostPixmaps(bool connected, const QColor& ink,
                                                           qreal devicePixelRatio,
                                                           const std::optional<QColor>& edge)
{
    QList<int> sizes{16, 22, 24, 32, 48, int(size), int(std::ceil(size * devicePixelRatio))};
    std::sort(sizes.begin(), sizes.end());
    // unique drops only neighbouring repeats, hence the sort. At a ratio of 1, size 18 is listed
    // twice.
    sizes.erase(std::unique(sizes.begin(), sizes.end()), sizes.end());
    QList<StatusNotifierItem::Pixmap> out;
    for (const int pixels : sizes) {
        const QImage drawn = image(connected, ink, pixels, edge);
        StatusNotifierItem::Pixmap pixmap{pixels, pixels, {}};
        pixmap.argb.reserve(qsizetype(pixels) * pixels);
        for (int y = 0; y < pixels; ++y) {
            // Reading rows as QRgb relies on image() returning 32-bit ARGB.
            const auto* row = reinterpret_cast<const QRgb*>(drawn.constScanLine(y));
            pixmap.argb.append(QList<quint32>(row, row + pixels));
        }
        out.append(pixmap);
    }
    return out;
}

qreal MenuBarIcon::contrast(const QColor& one, const QColor& other)
{
    const auto luminance = [](const QColor& color) {
        const auto channel = [](qreal value) {
            return value <= 0.04045 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * channel(color.redF()) + 0.7152 * channel(color.greenF()) +
               0.0722 * channel(color.blueF());
    };
    // The added 0.05 keeps the divisor above zero; black against white gives 1.05 / 0.05 = 21.
    const qreal a = luminance(one) + 0.05;
    const qreal b = luminance(other) + 0.05;
    return std::max(a, b) / std::min(a, b);
}

QColor MenuBarIcon::legibleInk(const QColor& background, const QColor& preferred)
{
    if (contrast(preferred, background) >= 3)
        return preferred;
    // The two contrasts multiply to 21, so the larger is at least about 4.58. Ties go to black.
    return contrast(Qt::black, background) >= contrast(Qt::white, background) ? QColor(Qt::black)
                                                                              : QColor(Qt::white);
}

} // namespace tarvelock
