/*
 * Turns a signed-in person into avatar letters, and to and from JSON. For the letters, the UTF-8
 * name becomes one QString, is cut into graphemes, and the first grapheme of the outer words is
 * upper-cased. Decoding and encoding use the same three keys, so a stored record reads back.
 */
#include "TarvelockKit/Status/Member.h"

#include "TarvelockKit/Json/JsonDecode.h"
#include "TarvelockKit/Json/JsonWriter.h"

#include <QTextBoundaryFinder>

#include <algorithm>
#include <vector>

namespace tarvelock {

namespace {

// The views point into `text`, which the caller must keep alive and unchanged while it uses them.
std::vector<QStringView> graphemes(const QString& text)
{
    std::vector<QStringView> result;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype start = 0;
    // For "e", a combining accent and "b" the boundaries are 2 and 3, giving pieces of two and one
    // code units. Empty text gives none.
    while (finder.toNextBoundary() != -1) {
        const qsizetype end = finder.position();
        result.push_back(QStringView(text).sliced(start, end - start));
        start = end;
    }
    return result;
}

// Works on the whole string because upper-casing can lengthen it: "ß" becomes "SS".
QString upper(QStringView character)
{
    return character.toString().toUpper();
}

} // namespace

QString Member::initials() const
{
    const QString text = QString::fromUtf8(name.data(), qsizetype(name.size()));
    const auto characters = graphemes(text);
    // A space followed by a combining mark is one character and does not separate words.
    const auto isSpace = [](QStringView character) { return character == u" "; };
    const bool hasSpace = std::any_of(characters.begin(), characters.end(), isSpace);

    // A name holding '@' gives one letter even if it also has spaces.
    if (name.find('@') != std::string::npos || !hasSpace) {
        if (characters.empty())
            return QStringLiteral("?");
        return upper(characters.front());
    }

    // "Ada  King Lovelace" collects A, K and L and gives "AL"; the doubled space adds no empty
    // piece. A name of spaces alone gives an empty result.
    std::vector<QStringView> firstOfPieces;
    bool atPieceStart = true;
    for (const auto character : characters) {
        if (isSpace(character)) {
            atPieceStart = true;
        } else if (atPieceStart) {
            firstOfPieces.push_back(character);
            atPieceStart = false;
        }
    }
    QString result;
    if (!firstOfPieces.empty())
        result += upper(firstOfPieces.front());
    if (firstOfPieces.size() >= 2)
        result += upper(firstOfPieces.back());
    return result;
}

Member Member::decode(const JsonObject& object)
{
    enum class Key { name, email, picture };
    static constexpr JsonKeys keys("name", "email", "picture");
    const auto fields = object.fields(keys);
    return {toString(fields.requiredString(Key::name)), toString(fields.requiredString(Key::email)),
            toString(fields.optionalString(Key::picture))};
}

void Member::encode(JsonWriter& writer) const
{
    writer.beginObject().key("name").value(name).key("email").value(email);
    writer.optionalMember("picture", picture);
    writer.endObject();
}

QByteArray Member::toJson() const
{
    JsonWriter writer;
    encode(writer);
    return writer.takeBytes();
}

} // namespace tarvelock
