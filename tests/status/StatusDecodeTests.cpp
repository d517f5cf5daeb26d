/*
 * Decodes JSON texts into an EngineStatus and checks either the values read or the exact error.
 * Most tests are tables of cases: reply and deviceWith assemble the text, and run decodes it and
 * compares the outcome with the row. A failing row names both the error kind and the coding path,
 * so the place of a fault is checked as strictly as its type. The tests on spacing, on copies and
 * on QString input decode directly, because they compare whole statuses or call another entry
 * point.
 */
#include "TarvelockKit/Json/JsonDecode.h"
#include "TarvelockKit/Status/EngineStatus.h"

#include <gtest/gtest.h>

#include <functional>

using namespace tarvelock;

namespace {

using Kind = DecodingError::Kind;

// Left without its closing brace so that deviceWith can add members before closing it; used alone
// it is not valid JSON.
constexpr std::string_view device =
    R"({"name":"nas","dns_name":"nas.mesh","address":"100.64.0.2","os":"linux","online":true)";

// A reply with every required key; `more` adds members and `devices`/`services` fill the lists.
std::string reply(std::string_view more = "", std::string_view devices = "", std::string_view services = "")
{
    // The extra members go in last, after all the required ones. A key repeated there is therefore
    // the later occurrence: reply with a second state of "Stopped" holds "Running" first and
    // "Stopped" after it. Extra text must bring its own leading comma, while an empty one leaves a
    // valid object.
    std::string text = R"({"state":"Running","signed_in":true,"allow_incoming":false,"devices":[)";
    text += devices;
    text += R"(],"services":[)";
    text += services;
    text += "]";
    text += more;
    text += "}";
    return text;
}

// The extra text is either empty or starts with a comma, as it follows the online member directly.
// The result is one complete object, so several can be joined with commas to fill a list.
std::string deviceWith(std::string_view extra)
{
    return std::string(device) + std::string(extra) + "}";
}

// One row of a table. An empty failure means the text must decode, and then check, if there is
// one, looks at the result while codingPath goes unused. With a failure set, kind and path are
// compared and check does not run.
struct Case {
    const char* name;
    std::string json;
    std::optional<Kind> failure;
    QStringList codingPath;
    std::function<void(const EngineStatus&)> check;
};

// The fatal assertions in here return from this function only, so a failed row does not keep the
// later rows of its table from running. An exception of another type is not caught and fails the
// whole test.
void run(const Case& c)
{
    SCOPED_TRACE(c.name);
    try {
        const auto status = decodeJson<EngineStatus>(std::string_view(c.json));
        ASSERT_FALSE(c.failure.has_value()) << "decoded: " << c.json;
        // Rows that only need to decode leave check empty, and calling an empty std::function
        // would throw.
        if (c.check)
            c.check(status);
    } catch (const DecodingError& error) {
        // Must come before the kind is compared, because that line dereferences the optional.
        ASSERT_TRUE(c.failure.has_value()) << error.debugDescription().toStdString();
        EXPECT_EQ(error.kind(), *c.failure) << error.debugDescription().toStdString();
        EXPECT_EQ(error.codingPath(), c.codingPath) << error.debugDescription().toStdString();
    }
}

} // namespace

// Covers the top level of the status. A missing key is reported at the object that lacks it, so
// the path is empty for absent devices, while a null or wrongly typed value is reported at its own
// key, as in {"devices"}. List elements add a step counted from zero: the null in ["ok",null] is
// at "health", "Index 1".
TEST(StatusDecode, RequiredAndOptionalFields)
{
    const Case cases[] = {
        {"only the required keys",
         reply(),
         {},
         {},
         [](const EngineStatus& s) {
             EXPECT_EQ(s.state, "Running");
             EXPECT_TRUE(s.signedIn);
             EXPECT_FALSE(s.allowIncoming);
             EXPECT_FALSE(s.networkDomain);
             EXPECT_FALSE(s.member);
             EXPECT_FALSE(s.thisDevice);
             EXPECT_FALSE(s.health);
             EXPECT_TRUE(s.devices.empty());
             EXPECT_TRUE(s.services.empty());
         }},
        {"nulls are absent",
         reply(R"(,"network_domain":null,"member":null,"self":null,"health":null)"),
         {},
         {},
         [](const EngineStatus& s) {
             // For an optional key null means the same as leaving it out. A required key such as
             // devices refuses null with valueNotFound instead.
             EXPECT_FALSE(s.networkDomain);
             EXPECT_FALSE(s.member);
             EXPECT_FALSE(s.thisDevice);
             EXPECT_FALSE(s.health);
         }},
        {"unknown keys are ignored and text is kept exactly",
         R"({"state":" running ","signed_in":false,"allow_incoming":true,"devices":[],"services":[],)"
         R"("network_domain":"Mesh.Example ","extra":{"deep":[1,null]},"health":["  a",""]})",
         {},
         {},
         [](const EngineStatus& s) {
             // Nothing is trimmed or changed in case, and the empty health message further down
             // stays in the list as an element.
             EXPECT_EQ(s.state, " running ");
             EXPECT_EQ(s.networkDomain, "Mesh.Example ");
             EXPECT_EQ(s.health, (std::vector<std::string>{"  a", ""}));
         }},
        {"no devices",
         R"({"state":"Running","signed_in":true,"allow_incoming":false,"services":[]})",
         Kind::keyNotFound,
         {},
         {}},
        {"null devices",
         R"({"state":"Running","signed_in":true,"allow_incoming":false,"devices":null,"services":[]})",
         Kind::valueNotFound,
         {"devices"},
         {}},
        {"no services",
         R"({"state":"Running","signed_in":true,"allow_incoming":false,"devices":[]})",
         Kind::keyNotFound,
         {},
         {}},
        {"a string where a boolean belongs",
         R"({"state":"Running","signed_in":"true","allow_incoming":false,"devices":[],"services":[]})",
         Kind::typeMismatch,
         {"signed_in"},
         {}},
        {"an object where the list belongs",
         reply(R"(,"health":{"a":"b"})"),
         Kind::typeMismatch,
         {"health"},
         {}},
        {"a null health message",
         reply(R"(,"health":["ok",null])"),
         Kind::valueNotFound,
         {"health", "Index 1"},
         {}},
        {"a number as network domain",
         reply(R"(,"network_domain":7)"),
         Kind::typeMismatch,
         {"network_domain"},
         {}},
        {"a device that is not an object",
         reply("", R"("nas")"),
         Kind::typeMismatch,
         {"devices", "Index 0"},
         {}},
    };
    for (const auto& c : cases)
        run(c);
}

// Covers the two nested records, whose faults carry the outer key in their path. A missing os
// inside self is reported at {"self"}, and a bad connection at {"self", "connection"}.
TEST(StatusDecode, MemberAndSelf)
{
    const Case cases[] = {
        {"member without picture",
         reply(R"(,"member":{"name":"Ada","email":"ada@example.com"})"),
         {},
         {},
         [](const EngineStatus& s) {
             // Stops this check before the dereference below if no member was read.
             ASSERT_TRUE(s.member);
             EXPECT_EQ(*s.member, (Member{"Ada", "ada@example.com", std::nullopt}));
         }},
        {"member with picture",
         reply(R"(,"member":{"name":"Ada","email":"ada@example.com","picture":"https://p.example/a.png"})"),
         {},
         {},
         [](const EngineStatus& s) { EXPECT_EQ(s.member->picture, "https://p.example/a.png"); }},
        {"member without email", reply(R"(,"member":{"name":"Ada"})"), Kind::keyNotFound, {"member"}, {}},
        {"self is this machine",
         reply(",\"self\":" + deviceWith(R"(,"connection":"direct")")),
         {},
         {},
         [](const EngineStatus& s) {
             ASSERT_TRUE(s.thisDevice);
             // The self object has the same shape as an entry of devices, which is why deviceWith
             // can build it.
             EXPECT_EQ(s.thisDevice->dnsName, "nas.mesh");
             EXPECT_EQ(s.thisDevice->connection, Connection::direct);
         }},
        {"self without os",
         reply(R"(,"self":{"name":"me","dns_name":"","address":"100.64.0.1","online":true})"),
         Kind::keyNotFound,
         {"self"},
         {}},
        {"self with a connection word in the wrong case",
         reply(",\"self\":" + deviceWith(R"(,"connection":"Direct")")),
         Kind::dataCorrupted,
         {"self", "connection"},
         {}},
    };
    for (const auto& c : cases)
        run(c);
}

// Covers the entries of both lists. Connection words match by exact case, and an unknown word is
// dataCorrupted rather than typeMismatch, because a string is the right type with a value that is
// not allowed. The same holds for a url that does not parse, including an empty one: only a
// missing url reads as absent. Numbers are not taken as booleans, so an online of 1 is a type
// mismatch.
TEST(StatusDecode, DevicesAndServices)
{
    const Case cases[] = {
        {"device without connection",
         reply("", deviceWith("")),
         {},
         {},
         [](const EngineStatus& s) {
             // The size is asserted first because the lines below index the list.
             ASSERT_EQ(s.devices.size(), 1u);
             EXPECT_FALSE(s.devices[0].connection);
             EXPECT_FALSE(s.devices[0].relay);
         }},
        {"relayed device",
         reply("", deviceWith(R"(,"connection":"relayed","relay":"fra")")),
         {},
         {},
         [](const EngineStatus& s) {
             EXPECT_EQ(s.devices[0].connection, Connection::relayed);
             EXPECT_EQ(s.devices[0].relay, "fra");
         }},
        {"devices keep the provider's order",
         reply("", deviceWith("") + R"(,{"name":"b","dns_name":"","address":"x","os":"ios","online":false})"),
         {},
         {},
         [](const EngineStatus& s) {
             ASSERT_EQ(s.devices.size(), 2u);
             EXPECT_EQ(s.devices[0].name, "nas");
             EXPECT_EQ(s.devices[1].name, "b");
             // An empty dns_name satisfies the required key; leaving the key out fails, as a later
             // row shows.
             EXPECT_EQ(s.devices[1].dnsName, "");
         }},
        {"keys in any order",
         reply(
             "",
             R"({"relay":"ams","connection":"relayed","online":false,"os":"ios","address":"x","dns_name":"",)"
             R"("name":"b"})"),
         {},
         {},
         [](const EngineStatus& s) {
             // The optional relay and connection stand before the required keys here, so the
             // reader can't rely on the order in which reply writes them.
             EXPECT_EQ(s.devices[0], (Device{"b", "", "x", "ios", false, Connection::relayed, "ams"}));
         }},
        {"connection word in the wrong case",
         reply("", deviceWith("") + "," + deviceWith(R"(,"connection":"Relayed")")),
         Kind::dataCorrupted,
         {"devices", "Index 1", "connection"},
         {}},
        {"unknown connection word",
         reply("", deviceWith(R"(,"connection":"p2p")")),
         Kind::dataCorrupted,
         {"devices", "Index 0", "connection"},
         {}},
        {"null connection is absent",
         reply("", deviceWith(R"(,"connection":null)")),
         {},
         {},
         [](const EngineStatus& s) { EXPECT_FALSE(s.devices[0].connection); }},
        {"device without dns_name",
         reply("", R"({"name":"a","address":"x","os":"ios","online":false})"),
         Kind::keyNotFound,
         {"devices", "Index 0"},
         {}},
        {"online as a number",
         reply("", R"({"name":"a","dns_name":"","address":"x","os":"ios","online":1})"),
         Kind::typeMismatch,
         {"devices", "Index 0", "online"},
         {}},
        {"service with a url",
         reply("", "",
               R"({"name":"wiki","dns_name":"w.mesh","address":"100.64.0.9",)"
               R"("kind":"http","url":"https://w.mesh:8443/start?x=1"})"),
         {},
         {},
         [](const EngineStatus& s) {
             ASSERT_EQ(s.services.size(), 1u);
             // The text is kept in full, with port, path and query.
             EXPECT_EQ(s.services[0].url, "https://w.mesh:8443/start?x=1");
         }},
        {"service without a url",
         reply("", "", R"({"name":"wiki","dns_name":"w.mesh","address":"100.64.0.9","kind":"http"})"),
         {},
         {},
         [](const EngineStatus& s) { EXPECT_FALSE(s.services[0].url); }},
        {"a url with a space",
         reply("", "", R"({"name":"wiki","dns_name":"","address":"a","kind":"http","url":"http://w mesh/"})"),
         Kind::dataCorrupted,
         {"services", "Index 0", "url"},
         {}},
        {"an empty url",
         reply("", "", R"({"name":"wiki","dns_name":"","address":"a","kind":"http","url":""})"),
         Kind::dataCorrupted,
         {"services", "Index 0", "url"},
         {}},
        {"a url with a broken escape",
         reply("", "", R"({"name":"wiki","dns_name":"","address":"a","kind":"http","url":"http://w/%zz"})"),
         Kind::dataCorrupted,
         {"services", "Index 0", "url"},
         {}},
        {"a service without kind",
         reply("", "", R"({"name":"wiki","dns_name":"","address":"a"})"),
         Kind::keyNotFound,
         {"services", "Index 0"},
         {}},
    };
    for (const auto& c : cases)
        run(c);
}

// A key that appears twice reads as its last occurrence, in every record of the status.
TEST(StatusDecode, RepeatedKeysReadTheLastOccurrence)
{
    // Only the last occurrence is judged. A relay of 5 followed by "ams" decodes, although 5 alone
    // would be a type mismatch, while a valid "direct" does not rescue a later "Direct". A filled
    // device list followed by null likewise fails as a null, not as a list.
    const Case cases[] = {
        {"state twice",
         reply(R"(,"state":"Stopped")"),
         {},
         {},
         [](const EngineStatus& s) { EXPECT_EQ(s.state, "Stopped"); }},
        {"a device's relay twice, the first one invalid",
         reply("", deviceWith(R"(,"relay":5,"relay":"ams")")),
         {},
         {},
         [](const EngineStatus& s) { EXPECT_EQ(s.devices.at(0).relay, "ams"); }},
        {"a device's connection twice, the last one invalid",
         reply("", deviceWith(R"(,"connection":"direct","connection":"Direct")")),
         Kind::dataCorrupted,
         {"devices", "Index 0", "connection"},
         {}},
        {"devices twice, the last one null",
         reply(R"(,"devices":null)", deviceWith("")),
         Kind::valueNotFound,
         {"devices"},
         {}},
    };
    for (const auto& c : cases)
        run(c);
}

// Text that is not valid JSON fails as dataCorrupted with an empty path, wherever the damage is.
// That includes keys the status ignores and values that a later occurrence replaces, so skipped
// parts still have to be checked.
TEST(StatusDecode, MalformedDocuments)
{
    // Damage to the text outranks faults in the records: a state of 5 would be a typeMismatch at
    // {"state"}, but the [1,] after it turns the result into dataCorrupted without a path. In the
    // UTF-8 row, 0xC3 opens a two-byte sequence that 0x28 cannot continue. Nesting of 500 lists is
    // accepted and 1100 refused, so the limit lies between. Forty characters of the reply end
    // inside the allow_incoming key. A list at the root is valid JSON, hence a typeMismatch.
    const Case cases[] = {
        {"bytes after the object", reply() + " {}", Kind::dataCorrupted, {}, {}},
        {"bad JSON inside an ignored key", reply(R"(,"extra":[1,])"), Kind::dataCorrupted, {}, {}},
        {"invalid UTF-8 inside an ignored key",
         reply(",\"extra\":\"\xc3\x28\""),
         Kind::dataCorrupted,
         {},
         {}},
        {"a record fault before bad JSON", reply(R"(,"state":5,"extra":[1,])"), Kind::dataCorrupted, {}, {}},
        {"a device fault before bad JSON",
         reply(R"(,"extra":{"a":tru})", deviceWith(R"(,"online":"yes")")),
         Kind::dataCorrupted,
         {},
         {}},
        {"a known text followed by a colon",
         R"({"state":"Running":false,"signed_in":true,"allow_incoming":false,"devices":[],"services":[]})",
         Kind::dataCorrupted,
         {},
         {}},
        {"an ignored text followed by a colon", reply(R"(,"extra":"a":1)"), Kind::dataCorrupted, {}, {}},
        {"a text in an ignored list followed by a colon",
         reply(R"(,"extra":["a":1])"),
         Kind::dataCorrupted,
         {},
         {}},
        {"bad JSON after a fault in a list that a later one replaces",
         reply(R"(,"services":[5,{"a":nul}],"services":[])"),
         Kind::dataCorrupted,
         {},
         {}},
        {"bad JSON in a member of the wrong type that a later one replaces",
         reply(R"(,"member":[tru],"member":null)"),
         Kind::dataCorrupted,
         {},
         {}},
        {"an ignored key with a bad escape", reply(R"(,"ex\qtra":1)"), Kind::dataCorrupted, {}, {}},
        {"an ignored string with a bad escape", reply(R"(,"extra":"a\x")"), Kind::dataCorrupted, {}, {}},
        {"an ignored literal cut short", reply(R"(,"extra":nul)"), Kind::dataCorrupted, {}, {}},
        {"an ignored number that is not one", reply(R"(,"extra":[-])"), Kind::dataCorrupted, {}, {}},
        {"an ignored list nested too deep",
         reply(",\"extra\":" + std::string(1100, '[') + std::string(1100, ']')),
         Kind::dataCorrupted,
         {},
         {}},
        {"an ignored list nested deep but within bounds",
         reply(",\"extra\":" + std::string(500, '[') + std::string(500, ']')),
         {},
         {},
         {}},
        {"a list at the root", "[" + reply() + "]", Kind::typeMismatch, {}, {}},
        {"empty input", "", Kind::dataCorrupted, {}, {}},
        {"cut short", reply().substr(0, 40), Kind::dataCorrupted, {}, {}},
    };
    for (const auto& c : cases)
        run(c);
}

// A status with several faults reports the first one in the order the records check their
// fields, wherever the faults stand in the text.
TEST(StatusDecode, TheFirstFaultInFieldOrderIsReported)
{
    // The rows pin three steps of the order: state before devices, member before devices, and
    // devices before services. In the first row the bad device stands earlier in the text, yet
    // state is reported. In the last one os occurs twice, "linux" and then null, so the null
    // counts and is reported ahead of the service's numeric kind.
    const Case cases[] = {
        {"a bad device before a bad state",
         R"({"devices":[{"name":5}],"state":5,"signed_in":true,"allow_incoming":false,"services":[]})",
         Kind::typeMismatch,
         {"state"},
         {}},
        {"a bad member before missing devices",
         R"({"state":"Running","signed_in":true,"allow_incoming":false,"services":[],"member":{"name":1}})",
         Kind::typeMismatch,
         {"member", "name"},
         {}},
        {"a bad service before a bad device",
         reply("", deviceWith(R"(,"os":null)"), R"({"name":"s","dns_name":"","address":"a","kind":1})"),
         Kind::valueNotFound,
         {"devices", "Index 0", "os"},
         {}},
    };
    for (const auto& c : cases)
        run(c);
}

// Spaces and line breaks between the tokens change nothing, wherever they stand.
TEST(StatusDecode, SpacedTextReadsAsCompactText)
{
    // The health message "a b" has a space of its own, which must survive while the spacing around
    // the tokens is dropped.
    const std::string compact = reply(R"(,"health":["a b","c"])", deviceWith(R"(,"connection":"direct")") +
                                                                      "," + deviceWith(R"(,"relay":"fra")"));
    std::string spaced;
    bool inString = false;
    for (std::size_t i = 0; i < compact.size(); ++i) {
        const char c = compact[i];
        // Tracks whether the position is inside a string, where added line breaks would alter the
        // value or make the JSON invalid. An escaped quote does not end the string.
        if (c == '"' && (i == 0 || compact[i - 1] != '\\'))
            inString = !inString;
        // Each structural character gets blanks on both sides, so a comma becomes space, newline,
        // tab, comma, carriage return, newline, space. That uses all four JSON whitespace
        // characters, and the outer braces put some before and after the whole document as well.
        if (!inString && std::string_view("{}[],:").find(c) != std::string_view::npos) {
            spaced += " \n\t";
            spaced += c;
            spaced += "\r\n ";
        } else {
            spaced += c;
        }
    }
    EXPECT_EQ(decodeJson<EngineStatus>(std::string_view(spaced)),
              decodeJson<EngineStatus>(std::string_view(compact)));
}

// A status keeps its texts in its own storage: a copy holds texts of its own and outlives it,
// and a status moved elsewhere keeps reading the same texts.
TEST(StatusDecode, CopiesAndMovesKeepTheirTexts)
{
    const std::string json = reply(R"(,"network_domain":"mesh.example.net")",
                                   deviceWith(R"(,"relay":"fra")") + "," + deviceWith(""));
    // Decoded separately from the same text, so it shares nothing with the statuses that are
    // copied, moved and destroyed below.
    const auto expected = decodeJson<EngineStatus>(std::string_view(json));
    // Held in an optional so that its lifetime can end before the copy and the moved status are
    // read.
    std::optional<EngineStatus> original = decodeJson<EngineStatus>(std::string_view(json));
    const EngineStatus copy = *original;
    EngineStatus moved = std::move(*original);
    // Destroys the source first; texts still pointing into its storage would dangle in the
    // comparisons that follow.
    original.reset();
    EXPECT_EQ(copy, expected);
    EXPECT_EQ(moved, expected);
    EngineStatus assigned;
    assigned = moved;
    // Replaces the contents of the status that was just assigned from, so assigned passes only if
    // it has texts of its own.
    moved = decodeJson<EngineStatus>(std::string_view(reply()));
    EXPECT_EQ(assigned, expected);
    EXPECT_EQ(assigned.devices.at(0).relay, "fra");
}

// Takes the QString entry point with letters outside ASCII, which must come back as the same UTF-8
// bytes. The second text is valid JSON but lacks required keys, so this route has to throw a
// DecodingError too.
TEST(StatusDecode, DecodeStatusTakesText)
{
    const auto status = EngineStatus::decodeStatus(
        QString::fromStdString(reply(R"(,"member":{"name":"Zoë Ångström","email":"z@example.com"})")));
    ASSERT_TRUE(status.member);
    EXPECT_EQ(status.member->name, "Zoë Ångström");
    EXPECT_THROW(EngineStatus::decodeStatus(QStringLiteral("{\"state\":\"Running\"}")), DecodingError);
}
