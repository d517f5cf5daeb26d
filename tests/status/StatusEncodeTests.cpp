/*
 * Writes status records as JSON, reads them back and compares the result with the record it began
 * with. One fully populated status is the starting point, and most tests copy it and then clear or
 * swap parts. The comparison rests on the records' own equality, so a separate test checks that
 * equality tells apart small differences.
 */
#include "TarvelockKit/Json/JsonDecode.h"
#include "TarvelockKit/Status/EngineStatus.h"

#include <gtest/gtest.h>

using namespace tarvelock;

namespace {

// The strings hold quotes, a newline, a backslash and percent escapes, so a round trip also
// exercises string escaping. Devices and services come in pairs that differ in their optionals:
// one service has a url, the other has none.
EngineStatus fullStatus()
{
    return EngineStatus{
        "Running",
        true,
        true,
        "mesh.example",
        Member{"Ada Lovelace", "ada@example.com", "https://pictures.example/ada.png"},
        Device{"this-laptop", "this-laptop.mesh.example", "100.64.0.1", "linux", true, std::nullopt,
               std::nullopt},
        {Device{"nas", "nas.mesh.example", "100.64.0.2", "linux", true, Connection::direct, std::nullopt},
         Device{"phone \"blue\"", "", "fd7a::3", "ios", false, Connection::relayed, "fra\n1"}},
        {Service{"wiki", "wiki.mesh.example", "100.64.0.9", "http",
                 "https://wiki.mesh.example:8443/a%20b?q=1"},
         Service{"printer", "", "100.64.0.10", "ipp", std::nullopt}},
        std::vector<std::string>{"dns: ok", "clock \\ skew"},
    };
}

} // namespace

TEST(StatusEncode, RoundTripsEveryField)
{
    const auto status = fullStatus();
    const QByteArray json = status.toJson();
    EXPECT_EQ(decodeJson<EngineStatus>(json), status) << json.toStdString();
    // A round trip alone would pass if writer and reader agreed on a wrong key, so these lines pin
    // the text itself: thisDevice is written under "self", and the slashes of a url stay
    // unescaped.
    EXPECT_TRUE(json.contains("\"self\":{")) << json.toStdString();
    EXPECT_TRUE(json.contains("\"connection\":\"relayed\"")) << json.toStdString();
    EXPECT_TRUE(json.contains("\"url\":\"https://wiki.mesh.example:8443/a%20b?q=1\"")) << json.toStdString();
}

TEST(StatusEncode, AbsentOptionalsAreLeftOut)
{
    struct Case {
        const char* name;
        EngineStatus status;
        // The quotes are part of each searched key, so "relay" does not match inside the value
        // "relayed".
        std::vector<const char*> absentKeys;
    };
    auto noMember = fullStatus();
    noMember.member.reset();
    auto bare =
        EngineStatus{"Stopped", false, false, std::nullopt, std::nullopt, std::nullopt, {}, {}, std::nullopt};
    auto bareNested = fullStatus();
    bareNested.member->picture.reset();
    bareNested.thisDevice.reset();
    bareNested.devices = {Device{"a", "", "x", "os", false, std::nullopt, std::nullopt}};
    bareNested.services = {Service{"s", "", "y", "k", std::nullopt}};
    const Case cases[] = {
        {"no member", noMember, {"\"member\""}},
        {"only required fields", bare, {"\"member\"", "\"self\"", "\"network_domain\"", "\"health\""}},
        {"nested records without optionals",
         bareNested,
         {"\"picture\"", "\"self\"", "\"connection\"", "\"relay\"", "\"url\""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray json = c.status.toJson();
        // This searches the whole text, so no string value in these cases may contain the letters
        // null.
        EXPECT_FALSE(json.contains("null")) << json.toStdString();
        for (const char* key : c.absentKeys)
            EXPECT_FALSE(json.contains(key)) << key << " in " << json.toStdString();
        EXPECT_EQ(decodeJson<EngineStatus>(json), c.status) << json.toStdString();
    }
}

TEST(StatusEncode, MemberOnItsOwn)
{
    const Member withPicture{"Ada", "ada@example.com", "https://p.example/a.png"};
    const Member withoutPicture{"Ada", "ada@example.com", std::nullopt};
    EXPECT_EQ(decodeJson<Member>(withPicture.toJson()), withPicture);
    // Comparing the exact bytes also pins the order of the keys and the absence of spaces.
    EXPECT_EQ(withoutPicture.toJson(), QByteArray(R"({"name":"Ada","email":"ada@example.com"})"));
    EXPECT_EQ(decodeJson<Member>(withoutPicture.toJson()), withoutPicture);
    EXPECT_THROW(decodeJson<Member>(std::string_view(R"({"name":"Ada","picture":null})")), DecodingError);
}

TEST(StatusEquality, OptionalsAndOrderCount)
{
    const auto status = fullStatus();
    auto reordered = status;
    std::swap(reordered.devices[0], reordered.devices[1]);
    auto noUrl = status;
    noUrl.services[0].url.reset();
    auto noRelay = status;
    noRelay.devices[1].relay.reset();
    auto emptyHealth = status;
    // An empty health list and an absent one are different values: the loop compares the empty
    // list with the filled one, and the last line compares it with none.
    emptyHealth.health = std::vector<std::string>{};
    auto noHealth = status;
    noHealth.health.reset();
    for (const auto* other : {&reordered, &noUrl, &noRelay, &emptyHealth})
        EXPECT_NE(status, *other);
    EXPECT_NE(emptyHealth, noHealth);
}
