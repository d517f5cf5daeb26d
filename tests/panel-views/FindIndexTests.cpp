#include "TarvelockApp/Views/FindIndex.h"
#include "TarvelockApp/Views/FindText.h"
#include "TarvelockApp/Views/ListFind.h"

#include "TarvelockKit/Status/Device.h"

#include <gtest/gtest.h>

#include <set>

namespace tarvelock::test {
namespace {

Device device(std::string name, std::string dnsName, std::string address)
{
    Device device;
    device.name = name;
    device.dnsName = dnsName;
    device.address = address;
    return device;
}

// The rows a plain search of each field's folded text finds.
std::vector<int> plainFind(const std::vector<Device>& devices, const std::string& needle)
{
    std::vector<int> rows;
    for (std::size_t row = 0; row < devices.size(); ++row) {
        const Device& each = devices[row];
        for (const std::string_view field : {each.name.view(), each.dnsName.view(), each.address.view()}) {
            if (findText(field).find(needle) != std::string::npos) {
                rows.push_back(int(row));
                break;
            }
        }
    }
    return rows;
}

// The index finds what a plain search of the folded fields finds, for every single character
// and every short piece of every field, whether it looks through all rows or through the
// matches of the text one shorter; a text never matches across two fields.
TEST(FindIndex, FindsWhatAPlainSearchFinds)
{
    const std::vector<Device> devices = {
        device("host-4242", "host-4242.mesh.example.net", "100.64.3.1"),
        device("Studio-MAC", "", "100.64.0.13"),
        device("Café Noir", "espresso.ada.example.net", "fd7a:115c::2"),
        device("x_y:z/w", "with space.example", "100.64.9.90"),
        device("ÅSA #1", "asa+1.example", "100.64.2.1"),
        device("Ünïcödé ~", "", "100.64.255.254"),
        device("PRINTER", "printer.lan", ""),
        device("", "", ""),
    };
    const FindIndex<Device> index(devices);
    ASSERT_EQ(index.size(), devices.size());

    std::set<std::string> needles = {"", "zz", "tnet", "netfd", "4242.m", "#", "+", "~", "é", "ü", "ß"};
    for (int byte = 0x20; byte < 0x7f; ++byte)
        needles.insert(findText(std::string(1, char(byte))));
    for (const Device& each : devices) {
        for (const std::string_view field : {each.name.view(), each.dnsName.view(), each.address.view()}) {
            const std::string folded = findText(field);
            for (std::size_t at = 0; at < folded.size(); ++at) {
                for (std::size_t length = 1; length <= 4 && at + length <= folded.size(); ++length)
                    needles.insert(folded.substr(at, length));
            }
        }
    }
    for (const std::string& needle : needles) {
        SCOPED_TRACE(needle);
        const auto expected = plainFind(devices, needle);
        EXPECT_EQ(index.find(needle), expected);
        if (needle.size() > 1) {
            const auto shorter = plainFind(devices, needle.substr(0, needle.size() - 1));
            std::vector<int> within;
            index.find(needle, &shorter, within);
            EXPECT_EQ(within, expected);
        }
    }
}

// Typing on, Backspace and a text that holds none of the earlier ones all find what a find
// made afresh finds, also once the rows of earlier texts were let go to stay within bounds.
TEST(ListFind, EveryStepFindsWhatAFreshFindFinds)
{
    EngineStatus status;
    // "a" is in every name, "aa" in nine of ten, "aaa" in eight of ten, and so on: the rows
    // of the first few texts alone are more than the find keeps.
    for (int index = 0; index < 200; ++index)
        status.devices.push_back(
            device(std::string(std::size_t(index % 10 + 1), 'a') + "-" + std::to_string(index), "",
                   "100.64.0." + std::to_string(index)));
    status.services = {};
    ListFind find;
    find.setStatus(&status);
    const char* const texts[] = {"a",   "aa",   "aaa", "aaaa", "aaaaa", "aaaa",       "aaa",       "aa", "a",
                                 "a-1", "a-19", "a-1", "9",    "",      "100.64.0.1", "100.64.0.", "A",  "Á"};
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        find.find(text);
        ListFind fresh;
        fresh.setStatus(&status);
        fresh.find(text);
        ASSERT_EQ(find.isFinding(), *text != 0);
        if (!find.isFinding())
            continue;
        EXPECT_EQ(*find.devices(), *fresh.devices());
        EXPECT_EQ(*find.devices(), plainFind(status.devices, findText(text)));
        EXPECT_TRUE(find.services()->empty());
    }
    find.release();
    EXPECT_FALSE(find.isFinding());
    EXPECT_FALSE(find.isPrepared());
}

} // namespace
} // namespace tarvelock::test
