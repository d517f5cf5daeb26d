#include "TarvelockKit/Panel/DeviceCredentials.h"

#include "TarvelockKit/Json/JsonWriter.h"

namespace tarvelock {

namespace {

QString text(std::string_view utf8)
{
    return QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
}

std::string utf8(const QString& text)
{
    return text.toUtf8().toStdString();
}

} // namespace

DeviceCredentials DeviceCredentials::decode(const JsonObject& object)
{
    const auto panel = object.optionalString("panel_url");
    return DeviceCredentials{
        text(object.requiredString("device_id")), text(object.requiredString("coordinator_url")),
        text(object.requiredString("auth_key")), text(object.requiredString("device_token")),
        panel ? std::optional<QString>(text(*panel)) : std::nullopt};
}

void DeviceCredentials::write(JsonWriter& writer) const
{
    writer.beginObject()
        .key("device_id")
        .value(utf8(deviceID))
        .key("coordinator_url")
        .value(utf8(coordinatorURL))
        .key("auth_key")
        .value(utf8(authKey))
        .key("device_token")
        .value(utf8(deviceToken));
    if (panelURL)
        writer.key("panel_url").value(utf8(*panelURL));
    writer.endObject();
}

QByteArray DeviceCredentials::toJson() const
{
    JsonWriter writer;
    write(writer);
    return writer.bytes();
}

} // namespace tarvelock
