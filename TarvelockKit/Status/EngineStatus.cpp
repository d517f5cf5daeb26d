#include "TarvelockKit/Status/EngineStatus.h"

#include "TarvelockKit/Json/JsonDecode.h"
#include "TarvelockKit/Json/JsonWriter.h"

namespace tarvelock {

EngineStatus EngineStatus::decodeStatus(const QString& text)
{
    return decodeJson<EngineStatus>(text.toUtf8());
}

namespace {

enum class Key { state, signedIn, allowIncoming, networkDomain, member, self, devices, services, health };
constexpr JsonKeys keys("state", "signed_in", "allow_incoming", "network_domain", "member", "self", "devices",
                        "services", "health");

} // namespace

EngineStatus EngineStatus::decode(const JsonObject& object)
{
    const auto fields = object.fields(keys);
    EngineStatus status{toString(fields.requiredString(Key::state)),
                        fields.requiredBool(Key::signedIn),
                        fields.requiredBool(Key::allowIncoming),
                        toString(fields.optionalString(Key::networkDomain)),
                        {},
                        {},
                        {},
                        {},
                        {}};
    if (const auto found = fields.optionalObject(Key::member))
        status.member = decodeObject<Member>(*found, fields.child(Key::member));
    if (const auto found = fields.optionalObject(Key::self))
        status.thisDevice = decodeObject<Device>(*found, fields.child(Key::self));
    status.devices = decodeObjects<Device>(fields.requiredArray(Key::devices), fields.child(Key::devices));
    status.services =
        decodeObjects<Service>(fields.requiredArray(Key::services), fields.child(Key::services));
    if (const auto found = fields.optionalArray(Key::health))
        status.health = decodeStrings(*found, fields.child(Key::health));
    return status;
}

void EngineStatus::encode(JsonWriter& writer) const
{
    writer.beginObject();
    writer.key("state")
        .value(state)
        .key("signed_in")
        .value(signedIn)
        .key("allow_incoming")
        .value(allowIncoming);
    writer.optionalMember("network_domain", networkDomain);
    if (member) {
        writer.key("member");
        member->encode(writer);
    }
    if (thisDevice) {
        writer.key("self");
        thisDevice->encode(writer);
    }
    writer.key("devices").beginArray();
    for (const auto& device : devices)
        device.encode(writer);
    writer.endArray();
    writer.key("services").beginArray();
    for (const auto& service : services)
        service.encode(writer);
    writer.endArray();
    if (health) {
        writer.key("health").beginArray();
        for (const auto& message : *health)
            writer.value(message);
        writer.endArray();
    }
    writer.endObject();
}

QByteArray EngineStatus::toJson() const
{
    JsonWriter writer;
    // About what a Device or a Service takes in JSON, so that a large Network is written
    // without growing the text again and again.
    writer.reserve(512 + 192 * (devices.size() + services.size()));
    encode(writer);
    return writer.bytes();
}

} // namespace tarvelock
