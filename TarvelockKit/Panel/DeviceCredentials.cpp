/*
 * Turns sign-in credentials into a JSON object and back. Both directions spell out the same five
 * keys, so a key changed in one must be changed in the other; four are required, while an absent
 * panel URL is left out on writing and read back as absent.
 */
#include "TarvelockKit/Panel/DeviceCredentials.h"

#include "TarvelockKit/Json/JsonWriter.h"
#include "TarvelockKit/Json/Utf8.h"

namespace tarvelock {

DeviceCredentials DeviceCredentials::decode(const JsonObject& object)
{
    // The enumerators must stay in the order of the key texts below, as position alone ties them
    // together.
    enum class Key { deviceID, coordinatorURL, authKey, deviceToken, panelURL };
    static constexpr JsonKeys keys("device_id", "coordinator_url", "auth_key", "device_token", "panel_url");
    const auto fields = object.fields(keys);
    const auto panel = fields.optionalString(Key::panelURL);
    return DeviceCredentials{
        fromUtf8(fields.requiredString(Key::deviceID)), fromUtf8(fields.requiredString(Key::coordinatorURL)),
        fromUtf8(fields.requiredString(Key::authKey)), fromUtf8(fields.requiredString(Key::deviceToken)),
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
    // The resulting bytes carry both secrets in plain text.
    JsonWriter writer;
    write(writer);
    return writer.takeBytes();
}

} // namespace tarvelock
