/*
 * Hands back a row's kept picture while its key still matches, and otherwise draws it anew. A
 * counter stamped at each use orders the pictures by age for makeRoom.
 */
#include "TarvelockApp/Views/RowPictures.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace tarvelock {

const QImage& RowPictures::picture(const QString& id, const Key& key, const QColor& paper,
                                   const std::function<void(QPainter&)>& draw)
{
    const std::pair<QString, bool> name(id, key.wash);
    auto found = m_pictures.find(name);
    if (found != m_pictures.end() && found->key == key) {
        found->drawn = ++m_clock;
        return found->image;
    }
    // A stale picture is replaced in its own slot, so only a new name needs room. Room is made
    // before the insert, since the new entry's stamp of 0 would make it the oldest.
    if (found == m_pictures.end()) {
        makeRoom();
        found = m_pictures.insert(name, {});
    }
    // Opaque, so that text is drawn with the anti-aliasing it has on the panel itself.
    QImage image(
        QSize(int(std::ceil(key.size.width() * key.ratio)), int(std::ceil(key.size.height() * key.ratio))),
        QImage::Format_RGB32);
    image.setDevicePixelRatio(key.ratio);
    const int dotsPerMeter = qRound(key.dpi / 0.0254);
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    image.fill(paper);
    {
        // The painter must end before the image is moved into the entry.
        QPainter painter(&image);
        draw(painter);
    }
    *found = {key, std::move(image), ++m_clock};
    return found->image;
}

void RowPictures::makeRoom()
{
    // With 12 pictures and a capacity lowered to 10, three go, leaving a place for the new one.
    while (m_pictures.size() >= m_capacity) {
        const auto oldest =
            std::min_element(m_pictures.begin(), m_pictures.end(),
                             [](const Picture& a, const Picture& b) { return a.drawn < b.drawn; });
        m_pictures.erase(oldest);
    }
}

void RowPictures::clear()
{
    m_pictures = {};
}

} // namespace tarvelock
