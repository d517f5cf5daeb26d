#include "TarvelockKit/Store/StoredDevice.h"

#include "TarvelockKit/Json/JsonWriter.h"

namespace tarvelock {

namespace {

QString text(std::string_view utf8)
{
    return QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
}

std::string_view view(const QByteArray& utf8)
{
    return std::string_view(utf8.constData(), std::size_t(utf8.size()));
}

} // namespace

StoredDevice StoredDevice::decode(const JsonObject& object)
{
    return StoredDevice{
        text(object.requiredString("panel_url")),
        text(object.requiredString("device_id")),
        text(object.requiredString("device_token")),
    };
}

QByteArray StoredDevice::encode() const
{
    JsonWriter writer;
    writer.beginObject()
        .key("panel_url")
        .value(view(panelURL.toUtf8()))
        .key("device_id")
        .value(view(deviceID.toUtf8()))
        .key("device_token")
        .value(view(deviceToken.toUtf8()))
        .endObject();
    return writer.bytes();
}

} // namespace tarvelock
