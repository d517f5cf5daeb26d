/*
 * Checks the usage-event sender by what it leaves behind in a fake settings store and a recording
 * transport. A Sender joins the two to an Analytics object, its track runs one event to
 * completion, and the tests then read the requests the transport kept and the values written to
 * the store. readPayload turns a request body into maps that can be compared whole. A test that
 * passes in its own store can share it between senders, which is how the install ID is followed
 * from one to the next.
 */
#include "tests/panel/PanelPrinters.h"
#include "tests/panel/RecordingTransport.h"
#include "tests/panel/TaskResult.h"

#include "TarvelockCore/CancellationError.h"
#include "TarvelockCore/URLError.h"
#include "TarvelockKit/Json/JsonDecode.h"
#include "TarvelockKit/Usage/Analytics.h"
#include "TarvelockKit/Usage/AnalyticsConfig.h"

#include "platform/fake/FakeUserDefaults.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

#include <map>

using namespace tarvelock;
using namespace tarvelock::test;

namespace {

// The query is here on purpose: comparing the request's URL with this one shows that it is sent
// along.
const QString endpoint = QStringLiteral("https://collect.example/api/event?src=app");

// Each Sender starts from these properties; one given with an event replaces the entry of the same
// name.
const Analytics::Properties base{{QStringLiteral("version"), QStringLiteral("1.4.0")},
                                 {QStringLiteral("os"), QStringLiteral("macos")},
                                 {QStringLiteral("os_version"), QStringLiteral("Debian GNU/Linux 12")},
                                 {QStringLiteral("arch"), QStringLiteral("x86_64")},
                                 {QStringLiteral("locale"), QStringLiteral("en_GB")}};

// The member order matters: analytics is built from defaults and transport, and members are
// initialised in the order they are declared, so it must stay last.
struct Sender {
    // The default store is made anew on each call, so senders share settings only when a test
    // hands them the same pointer.
    explicit Sender(QString url = endpoint,
                    std::shared_ptr<FakeUserDefaults> store = std::make_shared<FakeUserDefaults>())
        : defaults(std::move(store))
        , transport(std::make_shared<RecordingTransport>())
        , analytics(std::move(url), QStringLiteral("42"), defaults, transport, base)
    {
    }

    // The two checks here make every tracked event also a check that the task ended and passed no
    // error to its caller.
    void track(UsageEvent event, Analytics::Properties props = {})
    {
        const auto result = runTask(analytics.track(event, std::move(props)));
        EXPECT_TRUE(result.finished);
        EXPECT_FALSE(result.error);
    }

    std::shared_ptr<FakeUserDefaults> defaults;
    std::shared_ptr<RecordingTransport> transport;
    Analytics analytics;
};

// The nested props are kept apart from the top level. The two maps can be relied on only while
// everyValueIsAString is true.
struct Payload {
    std::map<std::string, std::string> top;
    std::map<std::string, std::string> props;
    bool everyValueIsAString = true;
};

// A props object appears in top as "{}", so one map comparison also proves that the member is
// there. Any other value that is not a string is left out of top and clears the flag.
Payload readPayload(const QByteArray& body)
{
    Payload payload;
    simdjson::dom::object object;
    // The parser owns the parsed document, so it has to live as long as the views into it; the
    // maps copy the text and can be returned.
    simdjson::dom::parser parser;
    EXPECT_EQ(parser.parse(body.constData(), std::size_t(body.size())).get(object), simdjson::SUCCESS);
    for (auto field : object) {
        std::string_view text;
        simdjson::dom::object props;
        if (field.value.get(text) == simdjson::SUCCESS) {
            payload.top.emplace(field.key, text);
        } else if (field.key == "props" && field.value.get(props) == simdjson::SUCCESS) {
            payload.top.emplace(field.key, "{}");
            for (auto prop : props) {
                // Once the flag is false the value is no longer read, and text keeps what an
                // earlier entry left in it.
                payload.everyValueIsAString =
                    payload.everyValueIsAString && prop.value.get(text) == simdjson::SUCCESS;
                payload.props.emplace(prop.key, text);
            }
        } else {
            payload.everyValueIsAString = false;
        }
    }
    return payload;
}

} // namespace

TEST(UsageEvent, RawValuesConvertBothWays)
{
    const std::pair<UsageEvent, const char*> cases[] = {{UsageEvent::appOpened, "app_opened"},
                                                        {UsageEvent::signedIn, "signed_in"},
                                                        {UsageEvent::connected, "connected"},
                                                        {UsageEvent::disconnected, "disconnected"}};
    for (const auto& [event, raw] : cases) {
        EXPECT_EQ(rawValue(event), QString::fromLatin1(raw));
        EXPECT_EQ(usageEventFromRawValue(QString::fromLatin1(raw)), event);
    }
    // Near misses: empty, wrong case, a hyphen for the underscore, and a trailing space. The match
    // is exact, with no trimming or case folding.
    for (const char* other : {"", "Connected", "app-opened", "signed_in "})
        EXPECT_FALSE(usageEventFromRawValue(QString::fromLatin1(other))) << other;
}

TEST(Analytics, TheBuildHandsItsCollectorToTheKitUnchanged)
{
    EXPECT_EQ(AnalyticsConfig::endpoint(), QStringLiteral(CONFIGURED_ANALYTICS_ENDPOINT));
    EXPECT_EQ(AnalyticsConfig::siteID(), QStringLiteral(CONFIGURED_ANALYTICS_SITE_ID));
}

TEST(Analytics, AnUnconfiguredSenderNeverSendsOrCreatesAnID)
{
    // Not set, on and off: without an endpoint, the switch makes no difference.
    for (const std::optional<bool> share :
         {std::optional<bool>(), std::optional<bool>(true), std::optional<bool>(false)}) {
        auto defaults = std::make_shared<FakeUserDefaults>();
        if (share)
            defaults->setBool(QStringLiteral("shareUsage"), *share);
        // Forgets the write made by the setup above, so that any write found later is the sender's
        // own.
        defaults->writes.clear();
        Sender sender(QString(), defaults);
        EXPECT_FALSE(sender.analytics.isConfigured());
        sender.track(UsageEvent::appOpened);
        EXPECT_TRUE(sender.transport->requests.isEmpty());
        EXPECT_TRUE(sender.defaults->writes.isEmpty());
    }
}

TEST(Analytics, TheSwitchReadsTrueUnlessFalseIsStored)
{
    // Only a stored boolean false switches sharing off. The text "false" and a single zero byte
    // are other types and read as true. The byte array needs its explicit length of 1, as the zero
    // would otherwise end it at once.
    const std::pair<std::optional<UserDefaults::Value>, bool> cases[] = {
        {std::nullopt, true},
        {UserDefaults::Value(true), true},
        {UserDefaults::Value(false), false},
        {UserDefaults::Value(QStringLiteral("false")), true},
        {UserDefaults::Value(QByteArray("\x00", 1)), true},
    };
    for (const auto& [stored, reads] : cases) {
        Sender sender;
        if (stored)
            sender.defaults->setValue(QStringLiteral("shareUsage"), *stored);
        EXPECT_EQ(sender.analytics.shareUsage(), reads);
    }
    // The setter stores a real boolean under the key that the getter reads, and reports nothing
    // about the change.
    Sender sender;
    sender.analytics.setShareUsage(false);
    EXPECT_EQ(sender.defaults->boolValue(QStringLiteral("shareUsage")), false);
    EXPECT_TRUE(sender.transport->requests.isEmpty());
}

TEST(Analytics, SwitchedOffSendsNothingAndCreatesNoID)
{
    Sender sender;
    sender.analytics.setShareUsage(false);
    sender.track(UsageEvent::connected);
    EXPECT_TRUE(sender.transport->requests.isEmpty());
    // The ID is made only for an event that will be sent, so switching off first leaves no trace
    // of one.
    EXPECT_FALSE(sender.defaults->value(QStringLiteral("installID")));
}

TEST(Analytics, AnEndpointThatIsNoURLIsSkipped)
{
    // The space in the host makes this no valid URL, yet the sender counts as configured. Tracking
    // therefore has to drop the event itself, before it creates an ID.
    Sender sender(QStringLiteral("https://exa mple.com/e"));
    EXPECT_TRUE(sender.analytics.isConfigured());
    sender.track(UsageEvent::connected);
    EXPECT_TRUE(sender.transport->requests.isEmpty());
    EXPECT_FALSE(sender.defaults->value(QStringLiteral("installID")));
}

TEST(Analytics, SendsOnePostWithTheFourMembers)
{
    Sender sender;
    EXPECT_FALSE(sender.defaults->value(QStringLiteral("installID")));
    // version is also in base, so 9.9 must replace 1.4.0, while extra is new: five base properties
    // and one more make the six expected below.
    sender.track(UsageEvent::signedIn, {{QStringLiteral("version"), QStringLiteral("9.9")},
                                        {QStringLiteral("extra"), QStringLiteral("yes")}});
    ASSERT_EQ(sender.transport->requests.size(), 1);
    const auto& request = sender.transport->requests.front();
    EXPECT_EQ(request.url, QUrl(endpoint));
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.headers, (QList<HttpRequest::Header>{{"Content-Type", "application/json"}}));
    EXPECT_EQ(request.timeoutSeconds, 5);
    EXPECT_EQ(request.cachePolicy, HttpRequest::CachePolicy::useProtocolCachePolicy);
    ASSERT_TRUE(request.body);
    // The body must be compact JSON. None of the values sent contains one of these sequences, so a
    // match could only come from spacing between members.
    for (const char* spacing : {"\": ", "\":\"\n", ", \"", "\n", "{ "})
        EXPECT_FALSE(request.body->contains(spacing)) << request.body->toStdString();

    const auto id = sender.defaults->string(QStringLiteral("installID"));
    ASSERT_TRUE(id);
    // A random (version 4) UUID in upper case: the third group starts with 4 and the fourth with
    // 8, 9, A or B.
    EXPECT_TRUE(QRegularExpression(
                    QStringLiteral("^[0-9A-F]{8}-[0-9A-F]{4}-4[0-9A-F]{3}-[89AB][0-9A-F]{3}-[0-9A-F]{12}$"))
                    .match(*id)
                    .hasMatch())
        << id->toStdString();

    const auto payload = readPayload(*request.body);
    EXPECT_TRUE(payload.everyValueIsAString);
    // Comparing whole maps also rules out extra members. The site ID goes as the string "42", not
    // as a number.
    EXPECT_EQ(
        payload.top,
        (std::map<std::string, std::string>{
            {"site_id", "42"}, {"install_id", id->toStdString()}, {"event", "signed_in"}, {"props", "{}"}}));
    EXPECT_EQ(payload.props, (std::map<std::string, std::string>{{"version", "9.9"},
                                                                 {"os", "macos"},
                                                                 {"os_version", "Debian GNU/Linux 12"},
                                                                 {"arch", "x86_64"},
                                                                 {"locale", "en_GB"},
                                                                 {"extra", "yes"}}));
}

TEST(Analytics, TheInstallIDOutlivesTheSender)
{
    auto defaults = std::make_shared<FakeUserDefaults>();
    std::vector<std::string> sent;
    // Each pass stands for one launch: a new sender over the same store.
    for (int launch = 0; launch < 2; ++launch) {
        Sender sender(endpoint, defaults);
        sender.track(UsageEvent::appOpened);
        sender.track(UsageEvent::connected);
        for (const auto& request : sender.transport->requests)
            sent.push_back(readPayload(*request.body).top.at("install_id"));
    }
    // Two launches with two events each give four IDs. All must be equal, and the single write
    // shows that the first event stored the ID and the others read it.
    ASSERT_EQ(sent.size(), 4u);
    EXPECT_EQ(std::count(sent.begin(), sent.end(), sent.front()), 4);
    EXPECT_EQ(defaults->writes.count(QStringLiteral("installID")), 1);
}

TEST(Analytics, FailuresNeverReachTheCaller)
{
    // Error statuses, transport errors and even a cancellation are all swallowed; the check for
    // that is inside Sender::track.
    std::vector<RecordingTransport::Answer> answers = {
        RecordingTransport::answer(500, "oops"),
        RecordingTransport::answer(404),
        RecordingTransport::failure(URLError(URLError::Code::timedOut)),
        RecordingTransport::failure(URLError(URLError::Code::cannotFindHost)),
        RecordingTransport::failure(CancellationError()),
    };
    for (const auto& answer : answers) {
        Sender sender;
        sender.transport->script.push_back(answer);
        sender.track(UsageEvent::disconnected);
        // A single request means that a failed event is not tried again. The ID stays stored
        // although the event was not delivered.
        EXPECT_EQ(sender.transport->requests.size(), 1);
        EXPECT_TRUE(sender.defaults->value(QStringLiteral("installID")));
    }
}
