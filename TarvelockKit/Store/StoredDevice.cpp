#include "TarvelockKit/Store/StoredDevice.h"

#include "TarvelockKit/Json/JsonWriter.h"
#include "TarvelockKit/Json/Utf8.h"

namespace tarvelock {

namespace {

std::string_view view(const QByteArray& utf8)
{
    return std::string_view(utf8.constData(), std::size_t(utf8.size()));
}

} // namespace

StoredDevice StoredDevice::decode(const JsonObject& object)
{
    return StoredDevice{
        fromUtf8(object.requiredString("panel_url")),
        fromUtf8(object.requiredString("device_id")),
        fromUtf8(object.requiredString("device_token")),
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
