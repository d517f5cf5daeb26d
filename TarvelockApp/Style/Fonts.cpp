#include "TarvelockApp/Style/Fonts.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QHash>
#include <QStringList>

#include <algorithm>
#include <optional>
#include <utility>

namespace tarvelock {

namespace {

// Sizes are in device-independent pixels; Qt sizes fonts in points of 1/72 inch against a
// logical 96 dots per inch.
constexpr qreal pointsPerPixel = 72.0 / 96.0;

void setSize(QFont& font, qreal size)
{
    font.setPointSizeF(size * pointsPerPixel);
}

// Whether the system has the face `family` at `weight`. The test loads a font engine for the face,
// and its answer does not depend on the size, so each face is tested once.
bool hasFace(const QString& family, QFont::Weight weight)
{
    static QHash<std::pair<QString, int>, bool> known;
    const std::pair<QString, int> key(family, int(weight));
    if (const auto found = known.constFind(key); found != known.cend())
        return *found;
    // The test looks at the face alone; the fonts handed out keep the fallback on, so that text
    // in scripts the face lacks (names from the Network in Hebrew, Japanese, emoji) is drawn by
    // the system's faces for them, not as boxes.
    QFont exact(family);
    exact.setWeight(weight);
    exact.setStyleStrategy(QFont::NoFontMerging);
    const QFontInfo found(exact);
    const bool has = found.family().compare(family, Qt::CaseInsensitive) == 0 && found.weight() == weight;
    known.insert(key, has);
    return has;
}

// The face `family` at `weight` when the system has that exact face, else nothing.
std::optional<QFont> face(const QString& family, QFont::Weight weight, qreal size)
{
    if (!hasFace(family, weight))
        return std::nullopt;
    QFont font(family);
    font.setWeight(weight);
    setSize(font, size);
    return font;
}

// Whether the family that draws `font` has a face of medium weight. Asked of the font itself, the
// answer would be the weight that was requested, whichever face then draws it.
bool hasMediumFace(const QFont& font)
{
    const QString family = QFontInfo(font).family();
    const QStringList styles = QFontDatabase::styles(family);
    return std::any_of(styles.begin(), styles.end(), [&family](const QString& style) {
        return QFontDatabase::weight(family, style) == QFont::Medium;
    });
}

QFont systemFont(qreal size, QFont::Weight weight)
{
    auto font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    font.setWeight(weight);
    setSize(font, size);
    return font;
}

} // namespace

QFont textFont(qreal size, QFont::Weight weight)
{
    QFont::Weight faceWeight = QFont::Normal;
    if (weight == QFont::Medium)
        faceWeight = QFont::Medium;
    else if (weight >= QFont::DemiBold)
        faceWeight = QFont::DemiBold;
    if (auto inter = face(QStringLiteral("Inter"), faceWeight, size))
        return *inter;
    return systemFont(size, weight);
}

QFont displayFont(qreal size)
{
    if (auto display = face(QStringLiteral("Google Sans Flex"), QFont::Medium, size))
        return *display;
    // Many system faces (DejaVu Sans among them) have no medium weight and would draw every title
    // regular beside the medium text face; the text face's medium stands in for them.
    const QFont system = systemFont(size, QFont::Medium);
    if (!hasMediumFace(system)) {
        if (auto inter = face(QStringLiteral("Inter"), QFont::Medium, size))
            return *inter;
    }
    return system;
}

QFont monospacedFont(qreal size, QFont::Weight weight)
{
    auto font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setWeight(weight);
    setSize(font, size);
    return font;
}

} // namespace tarvelock
