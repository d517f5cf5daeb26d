/*
 * Turns the engine's status JSON into an EngineStatus and back. One path decodes an object in a
 * single walk; the other cuts the device and service lists out of the text, reads their parts and
 * the remaining document in a parallel loop, then joins them into one status. Both paths go
 * through the same object decoder, which keeps the records' texts in the status's own arena.
 * Writing uses the same key names and leaves out absent optionals.
 */
#include "TarvelockKit/Status/EngineStatus.h"

#include "TarvelockCore/ParallelLoop.h"
#include "TarvelockKit/Json/JsonDecode.h"
#include "TarvelockKit/Json/JsonListCuts.h"
#include "TarvelockKit/Json/JsonListParts.h"
#include "TarvelockKit/Json/JsonWriter.h"

#include <array>

namespace tarvelock {

EngineStatus EngineStatus::decodeStatus(const QString& text)
{
    // The UTF-8 bytes are a temporary that dies with this statement, so no text in the returned
    // status may point into them.
    return decodeJson<EngineStatus>(text.toUtf8());
}

namespace {

// The enumerators must stay in the order of the names in `keys`: the decoder casts a key's index
// straight to Key, so index 5 is "self".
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
    // The callback takes the nested values and returns true for them; for a plain key it returns
    // false, and that value is fetched from `fields` below.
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
                // The last count is only a size hint; the list may turn out shorter or longer.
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
    // The flag is true just for the two lists, which have no optional to stand for an absent key.
    fields.checkNested(Key::member, false);
    fields.checkNested(Key::self, false);
    fields.checkNested(Key::devices, true);
    fields.checkNested(Key::services, true);
    fields.checkNested(Key::health, false);
    return status;
}

std::optional<EngineStatus> EngineStatus::decodeInParts(std::string_view text)
{
    enum { deviceList, serviceList };
    static constexpr std::array<std::string_view, 2> lists{"devices", "services"};
    const JsonListCuts cuts(text, lists);
    if (cuts.empty())
        return std::nullopt;
    // About the least JSON a Device or a Service with short names takes.
    JsonListParts<Device> devices(cuts.partCount(deviceList), 96);
    JsonListParts<Service> services(cuts.partCount(serviceList), 128);
    // Same order as `lists` and the enum: devices first, services second.
    JsonListMarks marks{{{cuts.opening(deviceList)}, {cuts.opening(serviceList)}}};
    std::optional<EngineStatus> status;
    // The rest first: it is the longest step.
    ParallelLoop::run(cuts.parts().size() + 1, [&](std::size_t step) {
        // Step 0 reads the rest and step n reads part n - 1, so five parts make six steps and step
        // 3 takes parts()[2].
        if (step == 0) {
            try {
                JsonDocument document(cuts.rest(), JsonListCuts::restPadding);
                status = document.read([](const JsonObject& root) { return decode(root); }, &marks);
            } catch (...) {
                // A failure here leaves no status, so the caller gets nullopt instead of an
                // exception.
                status.reset();
            }
            return;
        }
        const auto& part = cuts.parts()[step - 1];
        if (part.list == deviceList)
            devices.read(part.index, part.bytes);
        else
            services.read(part.index, part.bytes);
    });
    // Joining waits until the loop is done, because it needs the status from step 0 and the parts
    // from the other steps.
    if (!status || !devices.join(cuts.opening(deviceList), marks, status->devices, status->texts) ||
        !services.join(cuts.opening(serviceList), marks, status->services, status->texts))
        return std::nullopt;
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
    // Both lists are written even when empty, as [].
    writer.key("devices").beginArray();
    writeRecords(writer, devices);
    writer.endArray();
    writer.key("services").beginArray();
    writeRecords(writer, services);
    writer.endArray();
    // An empty health list is written as [] and stays distinct from an absent one, whose key is
    // left out.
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
    // The initial 1024 bytes are the allowance for everything outside the two lists.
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
