/*
 * Checks the values the panel code stores and exchanges. A device name is cut by what a reader
 * sees as one character, records go through toJson and decodeJson and must come back equal, and
 * the built-in panel address must be a bare https origin. The cases share no state, so their order
 * does not matter.
 */
#include "tests/panel/PanelPrinters.h"

#include "TarvelockKit/Json/JsonDecode.h"
#include "TarvelockKit/Panel/DeviceCredentials.h"
#include "TarvelockKit/Panel/DeviceInfo.h"
#include "TarvelockKit/Panel/PanelDefaults.h"
#include "TarvelockKit/Panel/SignInStart.h"

#include <QTimeZone>

#include <gtest/gtest.h>

using namespace tarvelock;

TEST(DeviceInfo, NameKeepsAtMost63UserPerceivedCharacters)
{
    struct Case {
        const char* name;
        QString unit;
        int given;
        // Counts repeats of the unit, not QChars: a flag takes four UTF-16 code units, so 63 flags
        // fill 252 of them and still stay whole.
        int kept;
    };
    const Case cases[] = {
        {"letters", QStringLiteral("a"), 70, 63},
        {"exactly the limit", QStringLiteral("a"), 63, 63},
        {"shorter", QStringLiteral("a"), 5, 5},
        {"emoji with a skin tone", QStringLiteral("👍🏽"), 70, 63},
        {"letter with combining marks", QStringLiteral("e\u0301\u0323"), 64, 63},
        {"family sequence", QStringLiteral("👨‍👩‍👧"), 64, 63},
        {"flag", QStringLiteral("🇳🇴"), 63, 63},
    };
    for (const auto& c : cases) {
        const DeviceInfo info(c.unit.repeated(c.given), QStringLiteral("macos"), QStringLiteral("1.0"));
        EXPECT_EQ(info.name(), c.unit.repeated(c.kept)) << c.name;
    }
    // An empty name stays empty; no default is put in its place.
    EXPECT_EQ(DeviceInfo(QString(), QStringLiteral("macos"), {}).name(), QString());
}

TEST(PanelRecords, WriteEveryKeyAndReadBackEqual)
{
    const SignInStart start{QStringLiteral("dc"), QStringLiteral("UC-1"),
                            QStringLiteral("https://p.example/a"),
                            QDateTime(QDate(2030, 5, 6), QTime(7, 8, 9, 10), QTimeZone::utc()), 7};
    EXPECT_EQ(decodeJson<SignInStart>(start.toJson()), start);
    SignInStart open = start;
    // A missing deadline must leave its key out instead of writing null, and the shorter object
    // must still decode to an equal record.
    open.expiresAt.reset();
    EXPECT_FALSE(open.toJson().contains("expires_at"));
    EXPECT_EQ(decodeJson<SignInStart>(open.toJson()), open);

    const DeviceCredentials credentials{QStringLiteral("id"), QStringLiteral("c"), QStringLiteral("k"),
                                        QStringLiteral("t"), QStringLiteral("https://p.example")};
    EXPECT_EQ(decodeJson<DeviceCredentials>(credentials.toJson()), credentials);
    DeviceCredentials noPanel = credentials;
    noPanel.panelURL.reset();
    EXPECT_FALSE(noPanel.toJson().contains("panel_url"));

    // The quotes and the backslash have to be escaped on writing, or the text would not parse back
    // to the same name.
    const DeviceInfo info(QStringLiteral("Ada \"quoted\" \\ name"), QStringLiteral("macos"),
                          QStringLiteral("0"));
    EXPECT_EQ(decodeJson<DeviceInfo>(info.toJson()), info);
}

TEST(PanelDefaults, TheBuiltInPanelIsAnHttpsURLWithoutAPath)
{
    const QUrl& url = PanelDefaults::defaultURL();
    EXPECT_TRUE(url.isValid());
    EXPECT_EQ(url.scheme(), QStringLiteral("https"));
    EXPECT_FALSE(url.host().isEmpty());
    EXPECT_TRUE(url.path().isEmpty());
    // Equal addresses show that repeated calls return one object, so a kept reference does not go
    // stale.
    EXPECT_EQ(&PanelDefaults::defaultURL(), &url);
}
