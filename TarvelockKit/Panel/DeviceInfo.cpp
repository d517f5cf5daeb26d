/*
 * Carries a computer's name, system and app version to and from JSON. Decoding goes through the
 * constructor, so a name read from JSON is cut to the same length as one given directly.
 */
#include "TarvelockKit/Panel/DeviceInfo.h"

#include "TarvelockKit/Json/JsonWriter.h"
#include "TarvelockKit/Json/Utf8.h"

#include <QTextBoundaryFinder>

namespace tarvelock {

namespace {

// Counts graphemes, not UTF-16 units, so an emoji made of several units is kept or dropped whole
// and the result may be longer than `count` units. With count 2, "abc" stops at boundary 2 and
// gives "ab"; "a" runs out of boundaries and is returned whole.
QString firstCharacters(const QString& text, qsizetype count)
{
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype end = 0;
    for (qsizetype taken = 0; taken < count; ++taken) {
        const auto next = finder.toNextBoundary();
        if (next < 0)
            return text;
        end = next;
    }
    return text.left(end);
}

} // namespace

DeviceInfo::DeviceInfo(const QString& name, QString os, QString appVersion)
    : m_name(firstCharacters(name, maximumNameLength))
    , m_os(std::move(os))
    , m_appVersion(std::move(appVersion))
{
}

DeviceInfo DeviceInfo::decode(const JsonObject& object)
{
    enum class Key { name, os, appVersion };
    static constexpr JsonKeys keys("name", "os", "app_version");
    const auto fields = object.fields(keys);
    return DeviceInfo(fromUtf8(fields.requiredString(Key::name)), fromUtf8(fields.requiredString(Key::os)),
                      fromUtf8(fields.requiredString(Key::appVersion)));
}

void DeviceInfo::write(JsonWriter& writer) const
{
    writer.beginObject()
        .key("name")
        .value(m_name.toUtf8().toStdString())
        .key("os")
        .value(m_os.toUtf8().toStdString())
        .key("app_version")
        .value(m_appVersion.toUtf8().toStdString())
        .endObject();
}

QByteArray DeviceInfo::toJson() const
{
    JsonWriter writer;
    write(writer);
    return writer.takeBytes();
}

} // namespace tarvelock
