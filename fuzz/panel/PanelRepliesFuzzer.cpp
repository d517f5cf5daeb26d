#include "TarvelockCore/DecodingError.h"
#include "TarvelockKit/Json/JsonDecode.h"
#include "TarvelockKit/Panel/DeviceCredentials.h"
#include "TarvelockKit/Panel/PanelProblem.h"
#include "TarvelockKit/Panel/SignInStart.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

using namespace tarvelock;

namespace {

// A decoded record must write JSON that decodes to the same record.
template<typename Record> void decodeAndRoundTrip(std::string_view bytes)
{
    try {
        const auto record = decodeJson<Record>(bytes);
        const auto written = record.toJson();
        if (!(decodeJson<Record>(written) == record))
            __builtin_trap();
    } catch (const DecodingError&) {
    }
}

} // namespace

// The first two bytes choose the status of the answer; the rest is its body.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 2)
        return 0;
    const int status = (data[0] << 8 | data[1]) % 1000;
    const std::string_view body(reinterpret_cast<const char*>(data + 2), size - 2);

    decodeAndRoundTrip<SignInStart>(body);
    decodeAndRoundTrip<DeviceCredentials>(body);

    const auto problem =
        PanelProblem::fromAnswer(status, QByteArrayView(body.data(), qsizetype(body.size())));
    if (problem.status() != status || problem.code().isEmpty())
        __builtin_trap();
    return 0;
}
