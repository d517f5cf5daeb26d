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

// Consecutive statuses list about as many Devices and Services: room for as many as the last
// one on this thread saves growing the lists while they are read.
thread_local std::size_t lastDeviceCount = 0;
thread_local std::size_t lastServiceCount = 0;

} // namespace

EngineStatus EngineStatus::decode(const JsonObject& object)
{
    EngineStatus status;
    const auto fields =
        object.keepingTextsIn(status.texts).fields(keys, [&status](std::size_t key, JsonValue value) {
            switch (Key(key)) {
            case Key::member:
                status.member = value.optionalRecord<Member>();
                return true;
            case Key::self:
                status.thisDevice = value.optionalRecord<Device>();
                return true;
            case Key::devices:
                status.devices = value.records<Device>(lastDeviceCount);
                lastDeviceCount = status.devices.size();
                return true;
            case Key::services:
                status.services = value.records<Service>(lastServiceCount);
                lastServiceCount = status.services.size();
                return true;
            case Key::health:
                status.health = value.optionalStrings();
                return true;
            default:
                return false;
            }
        });
    status.state = toString(fields.requiredString(Key::state));
    status.signedIn = fields.requiredBool(Key::signedIn);
    status.allowIncoming = fields.requiredBool(Key::allowIncoming);
    status.networkDomain = toString(fields.optionalString(Key::networkDomain));
    fields.checkNested(Key::member, false);
    fields.checkNested(Key::self, false);
    fields.checkNested(Key::devices, true);
    fields.checkNested(Key::services, true);
    fields.checkNested(Key::health, false);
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
    // Room for about the whole text, so that a large Network is written without growing it
    // (each growth copies the text and touches fresh pages) and kept without trimming it.
    std::size_t size = 1024;
    for (const auto& device : devices)
        size += device.encodedSize();
    for (const auto& service : services)
        size += service.encodedSize();
    JsonWriter writer;
    writer.reserve(size);
    encode(writer);
    return writer.takeBytes();
}

} // namespace tarvelock
