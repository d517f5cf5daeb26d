#include "TarvelockKit/Panel/DeviceCredentials.h"

#include "TarvelockKit/Json/JsonWriter.h"
#include "TarvelockKit/Json/Utf8.h"

namespace tarvelock {

DeviceCredentials DeviceCredentials::decode(const JsonObject& object)
{
    const auto panel = object.optionalString("panel_url");
    return DeviceCredentials{
        fromUtf8(object.requiredString("device_id")), fromUtf8(object.requiredString("coordinator_url")),
        fromUtf8(object.requiredString("auth_key")), fromUtf8(object.requiredString("device_token")),
        panel ? std::optional<QString>(fromUtf8(*panel)) : std::nullopt};
}

void DeviceCredentials::write(JsonWriter& writer) const
{
    writer.beginObject()
        .key("device_id")
        .value(toUtf8(deviceID))
        .key("coordinator_url")
        .value(toUtf8(coordinatorURL))
        .key("auth_key")
        .value(toUtf8(authKey))
        .key("device_token")
        .value(toUtf8(deviceToken));
    if (panelURL)
        writer.key("panel_url").value(toUtf8(*panelURL));
    writer.endObject();
}

QByteArray DeviceCredentials::toJson() const
{
    JsonWriter writer;
    write(writer);
    return writer.bytes();
}

} // namespace tarvelock
