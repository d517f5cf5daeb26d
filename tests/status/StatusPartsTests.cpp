// A large status is read in parts side by side, and must read exactly as it does in one piece:
// the same records, or the same error. The texts here are over the size that is cut, and are
// laid out to make the cuts land where they must not be trusted.

#include "TarvelockCore/ParallelLoop.h"
#include "TarvelockKit/Json/JsonDecode.h"
#include "TarvelockKit/Json/JsonListCuts.h"
#include "TarvelockKit/Json/JsonWriter.h"
#include "TarvelockKit/Status/EngineStatus.h"
#include "tests/support/PartedRead.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>

using namespace tarvelock;

namespace {

// Enough Devices for a text well over a megabyte, in many parts.
constexpr std::size_t deviceCount = 30000;
constexpr std::size_t serviceCount = 6000;

std::string device(std::size_t i, std::string_view name = {})
{
    const std::string host = name.empty() ? "host-" + std::to_string(i) : std::string(name);
    std::string text = R"({"name":")" + host + R"(","dns_name":"host-)" + std::to_string(i) +
                       R"(.mesh","address":"100.64.)" + std::to_string(i / 250 % 250) + "." +
                       std::to_string(i % 250) + R"(","os":"linux","online":)" + (i % 3 ? "true" : "false");
    if (i % 4 == 1)
        text += R"(,"connection":"relayed","relay":"fra")";
    return text + "}";
}

std::string service(std::size_t i)
{
    return R"({"name":"share )" + std::to_string(i) + R"(","dns_name":"nas.mesh","address":"100.64.0.2",)" +
           R"("kind":"smb","url":"http://nas.mesh:)" + std::to_string(8000 + i % 100) + R"(/"})";
}

// The objects of a list, `make(i)` for each.
std::string objects(std::size_t count, const std::function<std::string(std::size_t)>& make,
                    std::string_view separator = ",")
{
    std::string text;
    for (std::size_t i = 0; i < count; ++i) {
        if (i > 0)
            text += separator;
        text += make(i);
    }
    return text;
}

std::string devices(std::string_view separator = ",")
{
    return objects(
        deviceCount, [](std::size_t i) { return device(i); }, separator);
}

std::string services()
{
    return objects(serviceCount, service);
}

// A status with the given members between the required scalars and the end.
std::string status(std::string_view members)
{
    return R"({"state":"Running","signed_in":true,"allow_incoming":true,)" + std::string(members) + "}";
}

std::string standard(std::string_view devicesText, std::string_view servicesText)
{
    return status(R"("devices":[)" + std::string(devicesText) + R"(],"services":[)" +
                  std::string(servicesText) + "]");
}

void expectSameAsOnePiece(const std::string& text)
{
    ASSERT_GE(text.size(), JsonListCuts::shortestCutText) << "the text is too short to be cut";
    const auto inParts = test::readAsTheClientDoes(text);
    const auto whole = test::readInOnePiece(text);
    const char* const difference = test::difference(inParts, whole);
    EXPECT_EQ(difference, nullptr) << difference << "; in one piece: "
                                   << (whole.error ? whole.error->debugDescription().toStdString()
                                                   : "decoded");
}

// Parts are read side by side only when there is more than one thread to read them.
class StatusParts : public testing::Test {
protected:
    void SetUp() override
    {
        if (ParallelLoop::threadCount() < 2)
            GTEST_SKIP() << "this process runs on one core, where a status is always read in one piece";
    }
};

} // namespace

TEST_F(StatusParts, ReadsLargeStatusesInPartsAsInOnePiece)
{
    const struct {
        const char* name;
        std::string text;
        std::size_t devices;
    } cases[] = {
        {"compact", standard(devices(), services()), deviceCount},
        {"spaces around the commas", standard(devices(" ,\n  "), services()), deviceCount},
        {"services before devices",
         status(R"("services": [ )" + services() + R"( ], "devices" : [)" + devices() + "]"), deviceCount},
        {"other members after the lists",
         status(R"("devices":[)" + devices() + R"(],"health":["a},{b"],"services":[)" + services() +
                R"(],"self":)" + device(7)),
         deviceCount},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto inParts = EngineStatus::decodeInParts(c.text);
        ASSERT_TRUE(inParts.has_value()) << "the text was not read in parts";
        const auto whole = test::readInOnePiece(c.text);
        ASSERT_TRUE(whole.status.has_value());
        EXPECT_TRUE(*inParts == *whole.status);
        ASSERT_EQ(inParts->devices.size(), c.devices);
        EXPECT_EQ(inParts->services.size(), serviceCount);
        // The records keep their order across the parts.
        for (std::size_t i = 0; i < c.devices; i += 997)
            EXPECT_EQ(inParts->devices[i].dnsName, "host-" + std::to_string(i) + ".mesh");
    }
}

TEST_F(StatusParts, CutsThatFallInsideStringsReadAsInOnePiece)
{
    // Names that look like the boundaries between Devices, or like the opening of a list.
    const std::string boundaries[] = {R"(a},{b)", R"(a} , {b)", R"(\"},{\"name\":\")", R"(\"devices\":[)",
                                      R"(x\"}],\"devices\":[{\"y)"};
    for (const auto& boundary : boundaries) {
        SCOPED_TRACE(boundary);
        const auto list = objects(deviceCount, [&](std::size_t i) { return device(i, boundary); });
        expectSameAsOnePiece(standard(list, services()));
    }
}

TEST_F(StatusParts, ListsElsewhereReadAsInOnePiece)
{
    const auto list = devices();
    const struct {
        const char* name;
        std::string text;
    } cases[] = {
        // The first list of that key is not the root's.
        {"a list of Devices inside the member",
         status(R"("member":{"name":"Ada","email":"ada@example.com","devices":[)" + list +
                R"(]},"devices":[)" + device(1) + R"(],"services":[])")},
        // The last of two lists wins, as for any repeated key.
        {"the Devices listed twice", status(R"("devices":[)" + list + R"(],"services":[],"devices":[)" +
                                            device(1) + "," + device(2) + "]")},
        {"a list of lists", status(R"("devices":[[)" + list + R"(]],"services":[])")},
        {"the Devices under an unknown key",
         status(R"("later":{"devices":[)" + list + R"(]},"devices":[],"services":[])")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        expectSameAsOnePiece(c.text);
    }
}

TEST_F(StatusParts, FaultsInAPartReportAsInOnePiece)
{
    const std::size_t middle = deviceCount / 2;
    // The Devices with some of them replaced.
    const auto withDevices = [&](std::map<std::size_t, std::string> replaced) {
        return standard(objects(deviceCount,
                                [&](std::size_t i) {
                                    const auto found = replaced.find(i);
                                    return found == replaced.end() ? device(i) : found->second;
                                }),
                        services());
    };
    const auto withDevice = [&](std::size_t at, std::string replacement) {
        return withDevices({{at, std::move(replacement)}});
    };
    const struct {
        const char* name;
        std::string text;
    } cases[] = {
        {"a missing key", withDevice(middle, R"({"name":"a","dns_name":"a","address":"b","online":true})")},
        {"a type mismatch",
         withDevice(middle, R"({"name":"a","dns_name":"a","address":"b","os":"linux","online":"yes"})")},
        {"a value out of range",
         withDevice(middle, R"({"name":"a","dns_name":"a","address":"b","os":"linux","online":true,)"
                            R"("connection":"carrier pigeon"})")},
        {"two faults, in different parts",
         withDevices({{100, R"({"name":1})"}, {deviceCount - 3, R"({"name":"a"})"}})},
        {"not JSON: a control character", withDevice(middle, "{\"name\":\"a\x01\"}")},
        {"not JSON: a cut object", withDevice(middle, R"({"name":"a",)")},
        {"not JSON: a trailing comma", withDevice(deviceCount - 1, device(1) + ",")},
        {"not JSON: an unclosed list", standard(devices(), services()).substr(0, 2'000'000)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        expectSameAsOnePiece(c.text);
    }
}

TEST(StatusPartsWritten, LargeStatusWrittenInPartsReadsBack)
{
    const auto status = *test::readInOnePiece(standard(devices(), services())).status;
    const QByteArray written = status.toJson();
    // Written in parts, the text is the one written in one piece.
    JsonWriter writer;
    writer.beginArray();
    for (const auto& device : status.devices)
        device.encode(writer);
    writer.endArray();
    const QByteArray devicesInOnePiece = writer.takeBytes();
    EXPECT_TRUE(written.contains(devicesInOnePiece));
    EXPECT_TRUE(decodeJson<EngineStatus>(written) == status);
}
