/*
 * Reads and writes a Service as JSON and derives the link that a click opens. A received URL is
 * checked once, on decoding, and then kept as text, so link() only asks whether it is there and
 * builds its own address from the host.
 */
#include "TarvelockKit/Status/Service.h"

#include "TarvelockKit/Json/JsonDecode.h"
#include "TarvelockKit/Json/JsonWriter.h"
#include "TarvelockKit/Status/UrlText.h"

namespace tarvelock {

namespace {

enum class Key { name, dnsName, address, kind, url };
constexpr JsonKeys keys("name", "dns_name", "address", "kind", "url");

// An absent URL is accepted, but one that does not parse throws, which fails the decoding of the
// whole Service.
std::optional<Text> decodeUrl(const JsonFields<5>& fields)
{
    const auto text = fields.optionalString(Key::url);
    if (!text)
        return std::nullopt;
    if (!UrlText::parses(*text))
        throwDecodingError(DecodingError::Kind::dataCorrupted, fields.child(Key::url),
                           QStringLiteral("Invalid URL string."));
    return fields.text(*text);
}

} // namespace

std::optional<QUrl> Service::link() const
{
    if (!url)
        return std::nullopt;
    // The name stands in as host when there is no DNS name; a name that makes no valid host gives
    // no link.
    const Text& host = dnsName.empty() ? name : dnsName;
    QUrl link(QStringLiteral("http://") + QString::fromUtf8(host.data(), qsizetype(host.size())),
              QUrl::StrictMode);
    if (!link.isValid())
        return std::nullopt;
    return link;
}

Service Service::decode(const JsonObject& object)
{
    const auto fields = object.fields(keys);
    return {fields.requiredText(Key::name), fields.requiredText(Key::dnsName),
            fields.requiredText(Key::address), fields.requiredText(Key::kind), decodeUrl(fields)};
}

void Service::encode(JsonWriter& writer) const
{
    writer.beginObject();
    writer.key("name").value(name).key("dns_name").value(dnsName).key("address").value(address);
    writer.key("kind").value(kind);
    writer.optionalMember("url", url);
    writer.endObject();
}

std::size_t Service::encodedSize() const
{
    // The frame counts 58 bytes, with the separating comma and the url member even when there is
    // none. Escapes are not counted, so this is an estimate: name "nas" alone gives 61.
    constexpr std::string_view frame = R"({"name":"","dns_name":"","address":"","kind":"","url":""},)";
    return frame.size() + name.size() + dnsName.size() + address.size() + kind.size() +
           (url ? url->size() : 0);
}

} // namespace tarvelock
