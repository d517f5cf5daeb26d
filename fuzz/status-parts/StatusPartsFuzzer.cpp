#include "TarvelockKit/Json/JsonDecode.h"
#include "TarvelockKit/Status/EngineStatus.h"

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

using namespace tarvelock;

namespace {

[[noreturn]] void fail(const char* what)
{
    std::fprintf(stderr, "%s\n", what);
    std::abort();
}

// Enough Devices for a text that is read in parts, with long names: few records, so that a run
// is quick under the sanitizers.
constexpr std::size_t deviceCount = 1200;

const std::vector<std::string>& devices()
{
    static const std::vector<std::string> devices = [] {
        std::vector<std::string> list;
        for (std::size_t i = 0; i < deviceCount; ++i) {
            const std::string name = "host-" + std::to_string(i) + std::string(900, 'n');
            list.push_back(R"({"name":")" + name + R"(","dns_name":"h)" + std::to_string(i) + R"(.mesh",)" +
                           R"("address":"100.64.0.)" + std::to_string(i % 250) +
                           R"(","os":"linux","online":true})");
        }
        return list;
    }();
    return devices;
}

struct Outcome {
    std::optional<EngineStatus> status;
    std::optional<DecodingError> error;
};

template<typename Read> Outcome outcome(Read read)
{
    try {
        return {read(), std::nullopt};
    } catch (const DecodingError& error) {
        return {std::nullopt, error};
    }
}

} // namespace

// The input, put in place of one Device of a large status (the first byte picks which), must read
// in parts side by side exactly as it reads in one piece: the same record, or the same error.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const std::size_t replaced = std::size_t(data[0]) * deviceCount / 256;
    const std::string_view input(reinterpret_cast<const char*>(data) + 1, size - 1);
    std::string text = R"({"state":"Running","signed_in":true,"allow_incoming":true,"devices":[)";
    for (std::size_t i = 0; i < deviceCount; ++i) {
        if (i > 0)
            text += ',';
        text += i == replaced ? input : std::string_view(devices()[i]);
    }
    text += R"(],"services":[]})";

    const auto inParts = outcome([&] { return decodeJson<EngineStatus>(std::string_view(text)); });
    const auto whole = outcome([&] {
        JsonDocument document(text);
        return decodeJson<EngineStatus>(document);
    });
    if (inParts.status.has_value() != whole.status.has_value())
        fail("read in parts, the text decoded where in one piece it failed, or failed where it decoded");
    if (whole.status && !(*inParts.status == *whole.status))
        fail("read in parts, the text decoded to a different record");
    if (whole.error && (inParts.error->kind() != whole.error->kind() ||
                        inParts.error->codingPath() != whole.error->codingPath() ||
                        inParts.error->debugDescription() != whole.error->debugDescription()))
        fail("read in parts, the text failed with a different error");
    return 0;
}
