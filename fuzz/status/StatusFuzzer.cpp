#include "TarvelockKit/Json/JsonDecode.h"
#include "TarvelockKit/Status/EngineStatus.h"
#include "TarvelockKit/Status/UrlText.h"

#include <QUrl>

#include <cstdio>
#include <cstdlib>

using namespace tarvelock;

namespace {

[[noreturn]] void fail(const char* what)
{
    std::fprintf(stderr, "%s\n", what);
    std::abort();
}

void useDerivedValues(const EngineStatus& status)
{
    std::size_t total = 0;
    if (status.member)
        total += std::size_t(status.member->initials().size());
    if (status.thisDevice)
        total += status.thisDevice->id().size();
    for (const auto& device : status.devices)
        total += device.id().size();
    for (const auto& service : status.services)
        total += service.link().has_value() + service.id().size();
    total += status.isRunning();
    static volatile std::size_t sink;
    sink = total;
}

} // namespace

// Any bytes give a record or a decoding error, and the two agree with simdjson's whole-document
// parser: a record only from JSON, an invalid-JSON error only for what is not JSON. A record must
// survive its own encoding unchanged, and the quick URL check must never accept what QUrl rejects.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    if (UrlText::isPlainWebAddress(bytes) &&
        !QUrl(QString::fromUtf8(bytes.data(), qsizetype(bytes.size())), QUrl::StrictMode).isValid())
        fail("the quick URL check accepted what QUrl rejects");

    simdjson::dom::parser whole;
    const bool isJson = whole.parse(bytes.data(), bytes.size()).error() == simdjson::SUCCESS;
    std::optional<EngineStatus> status;
    try {
        status = decodeJson<EngineStatus>(bytes);
    } catch (const json::InvalidJson&) {
        if (isJson)
            fail("JSON was refused as not JSON");
        return 0;
    } catch (const DecodingError&) {
        if (!isJson)
            fail("a text that is not JSON failed as a record instead");
        return 0;
    }
    if (!isJson)
        fail("a text that is not JSON decoded");
    useDerivedValues(*status);
    const QByteArray encoded = status->toJson();
    try {
        if (!(decodeJson<EngineStatus>(encoded) == *status))
            fail("the encoded record decodes to a different record");
    } catch (const DecodingError&) {
        fail("the encoded record does not decode");
    }
    return 0;
}
