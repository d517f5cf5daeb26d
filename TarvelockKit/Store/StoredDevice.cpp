/*
 * Converts the device record between its QString fields and UTF-8 JSON under three fixed keys, all
 * required on reading.
 */
#include "TarvelockKit/Store/StoredDevice.h"

#include "TarvelockKit/Json/JsonWriter.h"
#include "TarvelockKit/Json/Utf8.h"

namespace tarvelock {

namespace {

// Borrows the array's bytes, so the view must not outlive it.
std::string_view view(const QByteArray& utf8)
{
    return std::string_view(utf8.constData(), std::size_t(utf8.size()));
}

} // namespace

StoredDevice StoredDevice::decode(const JsonObject& object)
{
    enum class Key { panelURL, deviceID, deviceToken };
    static constexpr JsonKeys keys("panel_url", "device_id", "device_token");
    const auto fields = object.fields(keys);
    return StoredDevice{
        fromUtf8(fields.requiredString(Key::panelURL)),
        fromUtf8(fields.requiredString(Key::deviceID)),
        fromUtf8(fields.requiredString(Key::deviceToken)),
    };
}

QByteArray StoredDevice::encode() const
{
    JsonWriter writer;
    // Each toUtf8() temporary lives until the end of this full statement, which keeps its view
    // valid along the chain. A view kept in a variable of its own would dangle.
    writer.beginObject()
        .key("panel_url")
        .value(view(panelURL.toUtf8()))
        .key("device_id")
        .value(view(deviceID.toUtf8()))
        .key("device_token")
        .value(view(deviceToken.toUtf8()))
        .endObject();
    return writer.takeBytes();
}

} // namespace tarvelock
