#include "TarvelockKit/Status/EngineStatus.h"

#include "TarvelockKit/Json/JsonDecode.h"
#include "TarvelockKit/Json/JsonWriter.h"

namespace tarvelock {

EngineStatus EngineStatus::decodeStatus(const QString& text)
{
    return decodeJson<EngineStatus>(text.toUtf8());
}

EngineStatus EngineStatus::decode(const JsonObject& object)
{
    const JsonPath& path = object.path();
    EngineStatus status{toString(object.requiredString("state")),
                        object.requiredBool("signed_in"),
                        object.requiredBool("allow_incoming"),
                        toString(object.optionalString("network_domain")),
                        {},
                        {},
                        {},
                        {},
                        {}};
    if (const auto found = object.optionalObject("member"))
        status.member = decodeObject<Member>(*found, path.child("member"));
    if (const auto found = object.optionalObject("self"))
        status.thisDevice = decodeObject<Device>(*found, path.child("self"));
    status.devices = decodeObjects<Device>(object.requiredArray("devices"), path.child("devices"));
    status.services = decodeObjects<Service>(object.requiredArray("services"), path.child("services"));
    if (const auto found = object.optionalArray("health"))
        status.health = decodeStrings(*found, path.child("health"));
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
    encode(writer);
    return writer.bytes();
}

} // namespace tarvelock
