#include "TarvelockKit/Status/Service.h"

#include "TarvelockKit/Json/JsonDecode.h"
#include "TarvelockKit/Json/JsonWriter.h"
#include "TarvelockKit/Status/UrlText.h"

namespace tarvelock {

namespace {

std::optional<std::string> decodeUrl(const JsonObject& object)
{
    const auto text = object.optionalString("url");
    if (!text)
        return std::nullopt;
    if (!UrlText::parses(*text))
        throwDecodingError(DecodingError::Kind::dataCorrupted, object.path().child("url"),
                           QStringLiteral("Invalid URL string."));
    return std::string(*text);
}

} // namespace

std::optional<QUrl> Service::link() const
{
    if (!url)
        return std::nullopt;
    const std::string& host = dnsName.empty() ? name : dnsName;
    QUrl link(QStringLiteral("http://") + QString::fromUtf8(host.data(), qsizetype(host.size())),
              QUrl::StrictMode);
    if (!link.isValid())
        return std::nullopt;
    return link;
}

Service Service::decode(const JsonObject& object)
{
    return {toString(object.requiredString("name")), toString(object.requiredString("dns_name")),
            toString(object.requiredString("address")), toString(object.requiredString("kind")),
            decodeUrl(object)};
}

void Service::encode(JsonWriter& writer) const
{
    writer.beginObject();
    writer.key("name").value(name).key("dns_name").value(dnsName).key("address").value(address);
    writer.key("kind").value(kind);
    writer.optionalMember("url", url);
    writer.endObject();
}

} // namespace tarvelock
