/*
 * Checks values worked out from decoded records: a member's initials, a service's link, the ids of
 * devices and services, and whether the engine runs. The records are built directly, without JSON,
 * so a failure here points at the derivation and not at the decoder.
 */
#include "TarvelockKit/Status/EngineStatus.h"

#include <gtest/gtest.h>

using namespace tarvelock;

TEST(MemberInitials, FromName)
{
    struct Case {
        const char* name;
        const char16_t* initials;
    };
    // The first and last words count, so "ada byron lovelace" gives AL. A name containing an @
    // gives one initial, even with two words. An empty name gives a question mark. Uppercasing may
    // lengthen a letter: ß becomes SS, hence SSM.
    const Case cases[] = {
        {"ada lovelace", u"AL"},
        {"  ada  byron   lovelace ", u"AL"},
        {"ada", u"A"},
        {" ada ", u"A"},
        {"ada@example.com", u"A"},
        {"ada lovelace@example.com", u"A"},
        {"", u"?"},
        {"   ", u""},
        {"ßen müller", u"SSM"},
        {"ß", u"SS"},
        // A letter with a combining accent and a flag are each one character.
        {"e\xcc\x81mile zola", u"E\u0301Z"},
        {"\xf0\x9f\x87\xa9\xf0\x9f\x87\xaa berlin", u"\U0001F1E9\U0001F1EAB"},
        {"\xc3\xa9lise", u"\u00c9"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Member member{c.name, "", std::nullopt};
        EXPECT_EQ(member.initials(), QString::fromUtf16(c.initials));
    }
}

TEST(ServiceLink, HostFromNames)
{
    // Shared by the rows to show that the link takes neither host, port nor path from it: the url
    // only decides whether there is a link.
    const std::string url = "https://anything.example:8443/admin?x=1";
    struct Case {
        const char* label;
        Service service;
        std::optional<QString> link;
    };
    const Case cases[] = {
        {"dns name", Service{"Wiki", "wiki.mesh", "100.64.0.9", "http", url},
         QStringLiteral("http://wiki.mesh")},
        {"name when the dns name is empty", Service{"printer", "", "100.64.0.9", "ipp", url},
         QStringLiteral("http://printer")},
        {"no url, no link", Service{"wiki", "wiki.mesh", "100.64.0.9", "http", std::nullopt}, std::nullopt},
        {"a host that does not parse", Service{"my printer", "", "100.64.0.9", "ipp", url}, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const auto link = c.service.link();
        // Both must agree on having a value before either is dereferenced.
        ASSERT_EQ(link.has_value(), c.link.has_value());
        if (link) {
            EXPECT_EQ(link->toString(), *c.link);
        }
    }
}

TEST(RecordIds, DeviceFallsBackToNameOnlyWhenDnsNameIsEmpty)
{
    const Device named{"laptop", "", "100.64.0.1", "linux", true, std::nullopt, std::nullopt};
    const Device first{"laptop", "shared.mesh", "100.64.0.1", "linux", true, std::nullopt, std::nullopt};
    const Device second{"desktop", "shared.mesh", "100.64.0.2", "linux", false, std::nullopt, std::nullopt};
    EXPECT_EQ(named.id(), "laptop");
    EXPECT_EQ(first.id(), "shared.mesh");
    // Devices with the same dns name share an id even when their names differ.
    EXPECT_EQ(first.id(), second.id());
    // A service is identified by its name although it has a dns name.
    EXPECT_EQ((Service{"wiki", "wiki.mesh", "a", "http", std::nullopt}.id()), "wiki");
}

TEST(EngineStatusState, RunningIsExact)
{
    for (const auto& [state, running] : {std::pair{"Running", true},
                                         {"running", false},
                                         {"RUNNING", false},
                                         {"Running ", false},
                                         {"Stopped", false},
                                         {"", false}}) {
        EngineStatus status;
        status.state = state;
        EXPECT_EQ(status.isRunning(), running) << state;
    }
}
