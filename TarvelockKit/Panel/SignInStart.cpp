/*
 * Converts a started sign-in from and to JSON under the same five keys. Decoding insists on the
 * codes, the address and the interval but accepts a missing expiry, and writing leaves that key
 * out again when there is none.
 */
#include "TarvelockKit/Panel/SignInStart.h"

#include "TarvelockKit/Json/JsonWriter.h"
#include "TarvelockKit/Json/Utf8.h"
#include "TarvelockKit/Panel/PanelRequest.h"

namespace tarvelock {

SignInStart SignInStart::decode(const JsonObject& object)
{
    enum class Key { deviceCode, userCode, verificationURL, expiresAt, interval };
    // The names stand in the order of Key, whose values select the fields; change both together.
    static constexpr JsonKeys keys("device_code", "user_code", "verification_url", "expires_at", "interval");
    const auto fields = object.fields(keys);
    return SignInStart{
        fromUtf8(fields.requiredString(Key::deviceCode)), fromUtf8(fields.requiredString(Key::userCode)),
        fromUtf8(fields.requiredString(Key::verificationURL)),
        PanelRequest::optionalDate(fields.optionalString(Key::expiresAt), fields.child(Key::expiresAt)),
        fields.requiredInteger(Key::interval)};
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
    // The time is converted to UTC first, so 12:00 at +02:00 is written as 10:00:00.000Z, a form
    // that optionalDate reads back.
    if (expiresAt)
        writer.key("expires_at").value(toUtf8(expiresAt->toUTC().toString(Qt::ISODateWithMs)));
    writer.key("interval").value(std::int64_t(interval)).endObject();
}

QByteArray SignInStart::toJson() const
{
    JsonWriter writer;
    write(writer);
    return writer.takeBytes();
}

} // namespace tarvelock
