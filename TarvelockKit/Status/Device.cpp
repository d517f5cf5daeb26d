/*
 * Reads a Device from a JSON object, writes it back under the same keys, and estimates the written
 * size so that a caller can reserve room for many Devices at once. The connection and the relay
 * may be absent, and are then left out of the output.
 */
#include "TarvelockKit/Status/Device.h"

#include "TarvelockKit/Json/JsonDecode.h"
#include "TarvelockKit/Json/JsonWriter.h"

namespace tarvelock {

namespace {

// The enumerators and the names below must keep the same order, as a Key selects its field by
// position.
enum class Key { name, dnsName, address, os, online, connection, relay };
constexpr JsonKeys keys("name", "dns_name", "address", "os", "online", "connection", "relay");

std::optional<Connection> decodeConnection(const JsonFields<7>& fields)
{
    const auto raw = fields.optionalString(Key::connection);
    // An absent connection is accepted, but a present text that is neither known value fails
    // below, with the path of the field.
    if (!raw)
        return std::nullopt;
    if (const auto connection = connectionFromRawValue(*raw))
        return connection;
    throwDecodingError(DecodingError::Kind::dataCorrupted, fields.child(Key::connection),
                       QStringLiteral("Cannot initialize Connection from invalid String value %1")
                           .arg(QString::fromUtf8(raw->data(), qsizetype(raw->size()))));
}

} // namespace

Device Device::decode(const JsonObject& object)
{
    const auto fields = object.fields(keys);
    return {fields.requiredText(Key::name),    fields.requiredText(Key::dnsName),
            fields.requiredText(Key::address), fields.requiredText(Key::os),
            fields.requiredBool(Key::online),  decodeConnection(fields),
            fields.optionalText(Key::relay)};
}

void Device::encode(JsonWriter& writer) const
{
    writer.beginObject();
    writer.key("name").value(name).key("dns_name").value(dnsName).key("address").value(address);
    writer.key("os").value(os).key("online").value(online);
    if (connection)
        writer.key("connection").value(rawValue(*connection));
    writer.optionalMember("relay", relay);
    writer.endObject();
}

std::size_t Device::encodedSize() const
{
    // Everything but the texts, with the longer connection, and the comma before the next one.
    constexpr std::string_view frame =
        R"({"name":"","dns_name":"","address":"","os":"","online":false,"connection":"relayed","relay":""},)";
    // The frame is 96 bytes, so texts of 5, 20, 10 and 5 bytes without a relay give 136. An absent
    // relay still counts the 11 bytes of its empty member, which errs towards too much room.
    return frame.size() + name.size() + dnsName.size() + address.size() + os.size() +
           (relay ? relay->size() : 0);
}

} // namespace tarvelock
