#include "TarvelockKit/Status/Device.h"

#include "TarvelockKit/Json/JsonDecode.h"
#include "TarvelockKit/Json/JsonWriter.h"

namespace tarvelock {

namespace {

std::optional<Connection> decodeConnection(const JsonObject& object)
{
    const auto raw = object.optionalString("connection");
    if (!raw)
        return std::nullopt;
    if (const auto connection = connectionFromRawValue(*raw))
        return connection;
    throwDecodingError(DecodingError::Kind::dataCorrupted, object.path().child("connection"),
                       QStringLiteral("Cannot initialize Connection from invalid String value %1")
                           .arg(QString::fromUtf8(raw->data(), qsizetype(raw->size()))));
}

} // namespace

Device Device::decode(const JsonObject& object)
{
    return {toString(object.requiredString("name")),
            toString(object.requiredString("dns_name")),
            toString(object.requiredString("address")),
            toString(object.requiredString("os")),
            object.requiredBool("online"),
            decodeConnection(object),
            toString(object.optionalString("relay"))};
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

} // namespace tarvelock
