#pragma once

#include "platform/Appearance.h"

#include <QByteArray>
#include <QHash>
#include <QImage>
#include <QString>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <utility>

namespace tarvelock {

// The rows of a list as last drawn, each kept as a picture under its element's identity, so
// that a row drawn again as it was (scrolled, moved by a find, or passed by the focus) is
// copied rather than laid out and drawn anew: laying out a row's texts costs many times more
// than copying its pixels. A row is kept with and without the wash, so that the focus or the
// pointer passing over it copies both ways. About as many rows as the list shows at once are
// kept, and the two with the wash; the picture drawn longest ago goes first.
class RowPictures {
public:
    // Everything a picture depends on besides what the delegate is told.
    struct Key {
        QByteArray look;
        bool first = false;
        bool wash = false;
        QSize size;
        qreal ratio = 1;
        int dpi = 96;
        Appearance::Kind appearance = Appearance::Kind::light;

        bool operator==(const Key&) const = default;
    };

    // Keeps the pictures of up to `rows` rows, and of two with the wash.
    void setCapacity(int rows) { m_capacity = std::max(rows, 1) + 2; }

    // The picture of the row `id` for `key`, drawn by `draw` (onto a picture filled with
    // `paper`) when none is kept.
    const QImage& picture(const QString& id, const Key& key, const QColor& paper,
                          const std::function<void(QPainter&)>& draw);

    void clear();
    int size() const { return int(m_pictures.size()); }

private:
    struct Picture {
        Key key;
        QImage image;
        std::uint64_t drawn = 0;
    };

    void makeRoom();

    QHash<std::pair<QString, bool>, Picture> m_pictures;
    std::uint64_t m_clock = 0;
    int m_capacity = 1;
};

} // namespace tarvelock
