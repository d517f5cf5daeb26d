#include "TarvelockKit/Panel/SignInStart.h"

#include "TarvelockKit/Json/JsonWriter.h"
#include "TarvelockKit/Panel/PanelRequest.h"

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

SignInStart SignInStart::decode(const JsonObject& object)
{
    return SignInStart{text(object.requiredString("device_code")), text(object.requiredString("user_code")),
                       text(object.requiredString("verification_url")),
                       PanelRequest::optionalDate(object, "expires_at"), object.requiredInt64("interval")};
}

void SignInStart::write(JsonWriter& writer) const
{
    writer.beginObject()
        .key("device_code")
        .value(utf8(deviceCode))
        .key("user_code")
        .value(utf8(userCode))
        .key("verification_url")
        .value(utf8(verificationURL));
    if (expiresAt)
        writer.key("expires_at").value(utf8(expiresAt->toUTC().toString(Qt::ISODateWithMs)));
    writer.key("interval").value(std::int64_t(interval)).endObject();
}

QByteArray SignInStart::toJson() const
{
    JsonWriter writer;
    write(writer);
    return writer.bytes();
}

} // namespace tarvelock
