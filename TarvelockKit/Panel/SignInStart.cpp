#include "TarvelockKit/Panel/SignInStart.h"

#include "TarvelockKit/Json/JsonWriter.h"
#include "TarvelockKit/Json/Utf8.h"
#include "TarvelockKit/Panel/PanelRequest.h"

namespace tarvelock {

SignInStart SignInStart::decode(const JsonObject& object)
{
    return SignInStart{fromUtf8(object.requiredString("device_code")),
                       fromUtf8(object.requiredString("user_code")),
                       fromUtf8(object.requiredString("verification_url")),
                       PanelRequest::optionalDate(object, "expires_at"), object.requiredInt64("interval")};
}

void SignInStart::write(JsonWriter& writer) const
{
    writer.beginObject()
        .key("device_code")
        .value(toUtf8(deviceCode))
        .key("user_code")
        .value(toUtf8(userCode))
        .key("verification_url")
        .value(toUtf8(verificationURL));
    if (expiresAt)
        writer.key("expires_at").value(toUtf8(expiresAt->toUTC().toString(Qt::ISODateWithMs)));
    writer.key("interval").value(std::int64_t(interval)).endObject();
}

QByteArray SignInStart::toJson() const
{
    JsonWriter writer;
    write(writer);
    return writer.bytes();
}

} // namespace tarvelock
