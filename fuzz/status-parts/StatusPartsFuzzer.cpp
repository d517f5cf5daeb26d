#include "TarvelockKit/Json/JsonDecode.h"
#include "TarvelockKit/Status/EngineStatus.h"
#include "tests/support/PartedRead.h"

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

using namespace tarvelock;

namespace {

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

    if (const char* difference =
            test::difference(test::readAsTheClientDoes(text), test::readInOnePiece(text))) {
        std::fprintf(stderr, "read in parts and in one piece, %s\n", difference);
        std::abort();
    }
    return 0;
}
