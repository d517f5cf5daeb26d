#include "tests/panel-views/PanelFixture.h"

#include "TarvelockApp/Style/Avatar.h"
#include "TarvelockApp/Style/Colors.h"
#include "TarvelockApp/Style/StatusDot.h"
#include "TarvelockApp/Style/StyleAppearance.h"
#include "TarvelockApp/Views/AddressChip.h"
#include "TarvelockApp/Views/ElidedLabel.h"
#include "TarvelockApp/Views/ErrorLine.h"
#include "TarvelockApp/Views/PanelBody.h"
#include "TarvelockApp/Views/RowListView.h"
#include "TarvelockApp/Views/SectionLabel.h"
#include "TarvelockApp/Views/TextLabel.h"
#include "TarvelockApp/Views/Toggle.h"

#include "TarvelockKit/Usage/Analytics.h"

#include <QAbstractButton>
#include <QApplication>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

#include <gmock/gmock.h>

#include <algorithm>

namespace tarvelock::test {
namespace {

using testing::ElementsAre;

QString labelText(const QWidget* widget)
{
    if (const auto* label = qobject_cast<const QLabel*>(widget))
        return label->text();
    if (const auto* elided = qobject_cast<const ElidedLabel*>(widget))
        return elided->text();
    return QStringLiteral("<none>");
}

using MenuPanelForms = PanelFixture;

// Which header, body and footer show, by whether a device and a Member are stored.
TEST_F(MenuPanelForms, FollowTheStoredDeviceAndMember)
{
    struct Row {
        const char* name;
        bool device;
        bool member;
        QString initials;
        QString first;
        QString second;
        // The device is stored, in a store that cannot be read.
        bool locked = false;
    };
    const Row rows[] = {
        {"signed out", false, false, QStringLiteral("?"), QStringLiteral("Not signed in"),
         QStringLiteral("This Mac is not on a Network")},
        // A Member left from an earlier sign-in is not shown while no device is stored.
        {"member without device", false, true, QStringLiteral("?"), QStringLiteral("Not signed in"),
         QStringLiteral("This Mac is not on a Network")},
        {"device without member", true, false, QStringLiteral("…"), QStringLiteral("Signed in"),
         QStringLiteral("Connect to see who")},
        {"device and member", true, true, QStringLiteral("AL"), QStringLiteral("Ada Lovelace"),
         QStringLiteral("ada@example.com")},
        {"device and member in a locked store", true, true, QStringLiteral("AL"),
         QStringLiteral("Ada Lovelace"), QStringLiteral("ada@example.com"), true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        harness = std::make_unique<PanelHarness>();
        if (row.device)
            harness->storeDevice();
        if (row.member)
            harness->storeMember(sampleMember());
        if (row.locked)
            harness->keychain->copyStatus =
                Keychain::Status{-25308, QStringLiteral("The secret store is locked.")};
        ASSERT_TRUE(harness->start(VPNStatus::disconnected));
        makePanel();
        render(QStringLiteral("form-") + QString::fromLatin1(row.name).replace(u' ', u'-'));
        const bool signedIn = row.device && !row.locked;

        EXPECT_EQ(panel->width(), 620);
        EXPECT_EQ(find<Avatar>(QStringLiteral("avatar"))->initials(), row.initials);
        const bool showsMember = row.device && row.member;
        EXPECT_EQ(
            labelText(find(showsMember ? QStringLiteral("memberName") : QStringLiteral("identityTitle"))),
            row.first);
        EXPECT_EQ(
            labelText(find(showsMember ? QStringLiteral("memberEmail") : QStringLiteral("identitySubtitle"))),
            row.second);
        EXPECT_EQ(shows(QStringLiteral("memberName")), showsMember);
        EXPECT_EQ(shows(QStringLiteral("identityTitle")), !showsMember);

        EXPECT_EQ(shows(QStringLiteral("tunnelStatus")), signedIn);
        EXPECT_EQ(shows(QStringLiteral("connectSwitch")), signedIn);
        EXPECT_EQ(shows(QStringLiteral("signIn")), !row.device);
        EXPECT_EQ(shows(QStringLiteral("keychainLocked")), row.locked);
        EXPECT_EQ(shows(QStringLiteral("scrollArea")), signedIn);
        EXPECT_EQ(shows(QStringLiteral("signOut")), signedIn);
        for (const auto* always : {"openConsole", "settings", "quit"})
            EXPECT_TRUE(shows(QString::fromLatin1(always))) << always;
        if (row.locked) {
            // The store unlocked without a word: the next opening of the panel reads it again.
            harness->keychain->copyStatus.reset();
            panel->hide();
            panel->show();
            EXPECT_TRUE(harness->model().device());
            EXPECT_FALSE(shows(QStringLiteral("keychainLocked")));
            EXPECT_TRUE(shows(QStringLiteral("connectSwitch")));
        }
        panel.reset();
    }
}

// The status text, dot and switch by the tunnel status and the preview value.
TEST_F(MenuPanelForms, ShowTheTunnelState)
{
    struct Row {
        VPNStatus status;
        std::optional<bool> preview;
        QString text;
        AdaptiveColor color;
        bool hollow;
        bool on;
    };
    const QString connected = QStringLiteral("Connected");
    const QString connecting = QStringLiteral("Connecting…");
    const QString disconnecting = QStringLiteral("Disconnecting…");
    const QString disconnected = QStringLiteral("Disconnected");
    const Row rows[] = {
        {VPNStatus::connected, std::nullopt, connected, Colors::signalGreen, false, true},
        {VPNStatus::connecting, std::nullopt, connecting, Colors::signalAmber, true, true},
        {VPNStatus::reasserting, std::nullopt, connecting, Colors::signalAmber, true, true},
        {VPNStatus::disconnecting, std::nullopt, disconnecting, Colors::muted, true, false},
        {VPNStatus::disconnected, std::nullopt, disconnected, Colors::muted, true, false},
        {VPNStatus::invalid, std::nullopt, disconnected, Colors::muted, true, false},
        {VPNStatus::disconnected, true, connected, Colors::signalGreen, false, true},
        {VPNStatus::connecting, true, connected, Colors::signalGreen, false, true},
        {VPNStatus::connected, false, disconnected, Colors::muted, true, false},
        {VPNStatus::disconnecting, false, disconnecting, Colors::muted, true, false},
    };
    signIn(VPNStatus::disconnected);
    makePanel();
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << "status " << int(row.status) << " preview "
                                        << (row.preview ? int(*row.preview) : -1));
        harness->model().setPreviewConnected(row.preview);
        ASSERT_TRUE(harness->setStatus(row.status));
        // Shown whole once the header has laid the new text out: English fits its room.
        QCoreApplication::processEvents();
        EXPECT_EQ(find<QLabel>(QStringLiteral("statusText"))->text(), row.text);
        EXPECT_EQ(find(QStringLiteral("tunnelStatus"))->accessibleName(), row.text);
        const auto* dot = find<StatusDot>(QStringLiteral("statusDot"));
        EXPECT_EQ(dot->color().light(), row.color.light());
        EXPECT_EQ(dot->isHollow(), row.hollow);
        EXPECT_EQ(find<Toggle>(QStringLiteral("connectSwitch"))->isChecked(), row.on);
    }
}

// Turning the switch asks the model and leaves the switch where the tunnel is.
TEST_F(MenuPanelForms, SwitchFollowsTheTunnelNotTheClick)
{
    // Connecting is chosen because the switch is already on then, so the click asks for a stop
    // while the tunnel status itself has not changed yet.
    signIn(VPNStatus::connecting);
    makePanel();
    auto* toggle = find<Toggle>(QStringLiteral("connectSwitch"));
    ASSERT_TRUE(toggle->isChecked());
    QTest::mouseClick(toggle, Qt::LeftButton);
    // The request reached the session once, yet the switch must stay on: a click does not move it,
    // and the status change below does.
    EXPECT_EQ(harness->session->stops, 1);
    EXPECT_TRUE(toggle->isChecked());
    ASSERT_TRUE(harness->setStatus(VPNStatus::disconnected));
    EXPECT_FALSE(toggle->isChecked());
}

// The chip shows this Mac's address from the engine status first, then the stored one.
TEST_F(MenuPanelForms, ChipPrefersTheEngineStatus)
{
    // Stored before the sign-in, so the chip has an address to show while there is no engine
    // status yet.
    harness->storeAddress(QStringLiteral("100.64.9.9"));
    signIn(VPNStatus::connected);
    makePanel();
    // Stops the test here if there is no chip, as the next lines call through the pointer.
    ASSERT_NE(find<AddressChip>(QStringLiteral("addressChip")), nullptr);
    EXPECT_EQ(find<AddressChip>(QStringLiteral("addressChip"))->address(), QStringLiteral("100.64.9.9"));
    ASSERT_TRUE(harness->giveStatus(sampleStatus()));
    EXPECT_EQ(find<AddressChip>(QStringLiteral("addressChip"))->address(), QStringLiteral("100.64.0.1"));

    // The panel goes before the model it shows.
    panel.reset();
    // The new harness starts without the address stored above. With this device also taken out of
    // the status, neither source has an address, so the chip is expected to be absent while the
    // status text and switch beside it stay.
    harness = std::make_unique<PanelHarness>();
    signIn(VPNStatus::connected);
    makePanel();
    auto status = sampleStatus();
    status.thisDevice.reset();
    ASSERT_TRUE(harness->giveStatus(status));
    EXPECT_EQ(find<AddressChip>(QStringLiteral("addressChip")), nullptr);
    EXPECT_TRUE(shows(QStringLiteral("tunnelStatus")));
    EXPECT_TRUE(shows(QStringLiteral("connectSwitch")));
}

// A long Member name is cut in its middle; the identity keeps its minimum and the console
// button its whole label.
TEST_F(MenuPanelForms, LongNamesAreCutInTheMiddle)
{
    // Stores and starts by hand instead of through signIn, because the long name and the address
    // have to be in place before the start.
    harness->storeDevice();
    // The distinct "-end" makes the cut's position visible: a cut at the end would lose it, and a
    // cut at the start would lose the leading W's.
    harness->storeMember({std::string(120, 'W') + "-end", "a-very-long-address@example.com", std::nullopt});
    harness->storeAddress(QStringLiteral("100.100.100.100"));
    ASSERT_TRUE(harness->start(VPNStatus::connected));
    makePanel();
    render(QStringLiteral("long-name"));
    const auto* name = find<ElidedLabel>(QStringLiteral("memberName"));
    const QString shown = name->shownText();
    EXPECT_TRUE(shown.startsWith(u"WWW")) << shown.toStdString();
    EXPECT_TRUE(shown.endsWith(u"-end")) << shown.toStdString();
    // U+2026 is the one-character ellipsis. Together with the two checks above it shows that the
    // text was shortened and that both ends survived.
    EXPECT_TRUE(shown.contains(QChar(0x2026)));
    EXPECT_GE(find(QStringLiteral("identity"))->width(), 120);
    const auto* console = find(QStringLiteral("openConsole"));
    // A button as wide as its size hint has not been squeezed, so it is the name that gives way
    // when the header's 620 are too few.
    EXPECT_EQ(console->width(), console->sizeHint().width());
    EXPECT_EQ(panel->width(), 620);
    // The accessible name keeps the full text, here all 120 W's, since the cut concerns drawing
    // alone.
    EXPECT_EQ(find(QStringLiteral("identity"))->accessibleName(),
              QString::fromStdString(std::string(120, 'W') + "-end, a-very-long-address@example.com"));
}

// The usage note shows only when the build has a collector and the user shares usage.
TEST_F(MenuPanelForms, UsageNoteNeedsCollectorAndConsent)
{
    // The share value is optional because a user who has made no choice differs from one who
    // refused.
    struct Row {
        bool configured;
        std::optional<bool> share;
        bool shown;
    };
    // With a collector, no choice counts as consent and just an explicit false hides the note.
    // Without a collector the note stays hidden even if sharing is true.
    const Row rows[] = {{true, std::nullopt, true},
                        {true, true, true},
                        {true, false, false},
                        {false, std::nullopt, false},
                        {false, true, false}};
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << row.configured << " " << (row.share ? int(*row.share) : -1));
        harness = std::make_unique<PanelHarness>(row.configured ? PanelHarness::collector : QString());
        // With no value in the row the key is left unwritten, which is the state of a user who was
        // never asked; writing false here would test a refusal instead.
        if (row.share)
            harness->defaults->setBool(Analytics::shareUsageKey, *row.share);
        ASSERT_TRUE(harness->start());
        makePanel();
        EXPECT_EQ(shows(QStringLiteral("usageNote")), row.shown);
        panel.reset();
    }
}

// Colours resolve for the appearance the panel is drawn in.
TEST_F(MenuPanelForms, ColoursFollowTheAppearance)
{
    signIn(VPNStatus::connected);
    makePanel();
    ASSERT_TRUE(harness->giveStatus(sampleStatus()));
    // The same panel is drawn in both appearances, so the dark pass also shows that colours are
    // resolved again and not kept from the light one.
    for (const auto kind : {Appearance::Kind::light, Appearance::Kind::dark}) {
        SCOPED_TRACE(int(kind));
        StyleAppearance::shared().hold(kind);
        const QImage image = render(kind == Appearance::Kind::dark ? QStringLiteral("connected-dark")
                                                                   : QStringLiteral("connected-light"));
        // The point (2, 2) lies inside the header's padding of 16 by 14, so no widget covers it
        // and the pixel is plain background.
        EXPECT_EQ(image.pixelColor(2, 2).rgb(), Colors::paper.resolve(kind).rgb());
        // The body's background is the panel's paper too.
        const QWidget* body = find(QStringLiteral("scrollArea"));
        // Two pixels in from the body's lower left corner is inside its padding as well. The point
        // is mapped to the panel because the image covers the whole panel.
        const QPoint inBody = body->mapTo(panel.get(), QPoint(2, body->height() - 2));
        EXPECT_EQ(image.pixelColor(inBody).rgb(), Colors::paper.resolve(kind).rgb());
        // Read from the palette and not from the image, as smoothed glyph edges blend text and
        // background and have no exact colour to compare.
        EXPECT_EQ(find<QLabel>(QStringLiteral("statusText"))->palette().color(QPalette::WindowText),
                  Colors::muted.resolve(kind));
    }
}

// The paddings and spacings of the header, the scroll area's content and the footer.
TEST_F(MenuPanelForms, PaddingAndSpacing)
{
    signIn(VPNStatus::connected);
    makePanel();
    ASSERT_TRUE(harness->giveStatus(sampleStatus()));
    settle();
    // Gives a widget's rectangle in panel coordinates. Its own geometry() is relative to its
    // parent, so values from the header, body and footer could not be compared with each other.
    const auto at = [&](const char* name) {
        const QWidget* widget = find(QString::fromLatin1(name));
        return QRect(widget->mapTo(panel.get(), QPoint(0, 0)), widget->size());
    };
    const QRect avatar = at("avatar");
    const QRect console = at("openConsole");
    EXPECT_EQ(avatar.left(), 16);
    EXPECT_EQ(avatar.size(), QSize(32, 32));
    // QRect::right() and bottom() name the last pixel inside, so + 1 gives the edge. The avatar at
    // 16 with a width of 32 has right() 47 and its edge at 48, which puts the identity of the next
    // line at 60.
    EXPECT_EQ(console.right() + 1, 620 - 16);
    EXPECT_EQ(at("identity").left(), avatar.right() + 1 + 12);
    EXPECT_EQ(at("connectSwitch").right() + 1 + 12, console.left());
    const int headerHeight = find(QStringLiteral("openConsole"))->parentWidget()->height();
    // The tallest of the four items sets the height, with 14 above and below: if that were the
    // avatar's 32, the header would be 60 high.
    EXPECT_EQ(headerHeight, 14 +
                                std::max({avatar.height(), console.height(), at("identity").height(),
                                          at("addressChip").height()}) +
                                14);

    // The body starts under the header's 1-point rule.
    const QRect body = at("scrollArea");
    EXPECT_EQ(body.top(), headerHeight + 1);
    const QRect label = at("devicesLabel");
    EXPECT_EQ(label.left(), 16);
    EXPECT_EQ(label.top(), body.top() + 14);
    // The rows start 8 below the label: the stack's 18 less the label's 10.
    const QRect devices = at("devices");
    EXPECT_EQ(devices.top(), label.bottom() + 1 + 8);
    EXPECT_EQ(devices.width(), 620 - 32);
    EXPECT_EQ(at("servicesLabel").top(), devices.bottom() + 1 + 18);
    // Both sides are last pixels, so no + 1 is needed; the 14 is the padding under the last list.
    // This holds while the content is short enough not to scroll.
    EXPECT_EQ(body.bottom(), at("services").bottom() + 14);

    const QRect settings = at("settings");
    const QRect signOut = at("signOut");
    const QRect quit = at("quit");
    EXPECT_EQ(settings.left(), 16);
    // The first 1 turns the body's last pixel into its edge, the second is the one pixel between
    // body and footer, and 12 is the footer's top padding. The panel's height below checks the
    // same 12 under the buttons.
    EXPECT_EQ(settings.top(), body.bottom() + 1 + 1 + 12);
    EXPECT_EQ(signOut.left(), settings.right() + 1 + 8);
    EXPECT_EQ(quit.right() + 1, 620 - 16);
    EXPECT_EQ(panel->height(), settings.bottom() + 1 + 12);
}

using MenuPanelBody = PanelFixture;

// The error line, the extension notice and the lists show together, in that order.
TEST_F(MenuPanelBody, ErrorNoticeAndListsStackInOrder)
{
    signIn(VPNStatus::connected);
    makePanel();
    ASSERT_TRUE(harness->giveStatus(sampleStatus()));
    EXPECT_FALSE(shows(QStringLiteral("errorLine")));
    EXPECT_FALSE(shows(QStringLiteral("approvalNotice")));
    EXPECT_FALSE(shows(QStringLiteral("extensionError")));

    ASSERT_TRUE(harness->needApproval());
    EXPECT_TRUE(shows(QStringLiteral("approvalNotice")));
    // The click must lead to the help page, and the harness's opener records the URL so the test
    // can compare it.
    QTest::mouseClick(find<QAbstractButton>(QStringLiteral("openSystemSettings")), Qt::LeftButton);
    EXPECT_THAT(harness->opener->opened,
                ElementsAre(QUrl(QStringLiteral("https://panel.orvane.world/help/extension"))));

    // A start that fails sets the model's error; this one fails in the activation.
    harness->model().setConnected(true);
    // The activation has to be under way before it can fail, which is why the connect request
    // comes first.
    ASSERT_TRUE(harness->failActivation(QStringLiteral("No provider is installed.")));
    // The error reaches the model later than the failure is given, so the checks wait for it.
    ASSERT_TRUE(waitUntil([&] { return harness->model().error().has_value(); }));
    render(QStringLiteral("error-and-notice"));
    // The failure takes the approval notice's place: the extension is no longer waiting for the
    // user.
    EXPECT_FALSE(shows(QStringLiteral("approvalNotice")));
    ASSERT_TRUE(shows(QStringLiteral("errorLine")));
    ASSERT_TRUE(shows(QStringLiteral("extensionError")));
    EXPECT_EQ(find<ErrorLine>(QStringLiteral("extensionError"))->text(),
              QStringLiteral("The network extension could not be installed: No provider is installed."));
    // The error line must repeat the model's error word for word, while the extension's line above
    // adds its own lead-in to the failure text.
    EXPECT_EQ(find<ErrorLine>(QStringLiteral("errorLine"))->text(), *harness->model().error());
    // y() is relative to the parent, so comparing the three values relies on these widgets sharing
    // one parent.
    const int error = find(QStringLiteral("errorLine"))->y();
    const int notice = find(QStringLiteral("extensionError"))->y();
    const int devices = find(QStringLiteral("devicesLabel"))->y();
    EXPECT_LT(error, notice);
    EXPECT_LT(notice, devices);
    // Wrapping texts that fit leave no scroll bar.
    EXPECT_FALSE(find<PanelBody>(QStringLiteral("scrollArea"))->verticalScrollBar()->isVisible());
}

// The pixel of `area` in `image` that differs most from `paper`: the core of the text drawn there.
QColor strongestPixel(const QImage& image, const QRect& area, const QColor& paper)
{
    QColor strongest = paper;
    int most = -1;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            const int distance = std::abs(pixel.red() - paper.red()) +
                                 std::abs(pixel.green() - paper.green()) +
                                 std::abs(pixel.blue() - paper.blue());
            if (distance > most) {
                most = distance;
                strongest = pixel;
            }
        }
    return strongest;
}

// Both error lines draw their text in the signal red of the appearance, switched live.
TEST_F(MenuPanelBody, ErrorLinesAreRedInBothAppearances)
{
    signIn(VPNStatus::connected);
    makePanel();
    harness->model().setConnected(true);
    ASSERT_TRUE(harness->failActivation(QStringLiteral("No provider is installed.")));
    ASSERT_TRUE(waitUntil([&] { return harness->model().error().has_value(); }));
    for (const auto kind : {Appearance::Kind::light, Appearance::Kind::dark, Appearance::Kind::light}) {
        SCOPED_TRACE(int(kind));
        StyleAppearance::shared().hold(kind);
        const QImage image = render(kind == Appearance::Kind::dark ? QStringLiteral("error-dark")
                                                                   : QStringLiteral("error-light"));
        const QColor red = Colors::signalRed.resolve(kind);
        for (const char* name : {"errorLine", "extensionError"}) {
            SCOPED_TRACE(name);
            const auto* line = find<ErrorLine>(QString::fromLatin1(name));
            ASSERT_TRUE(line && shows(QString::fromLatin1(name)));
            const auto* text = line->findChild<QLabel*>();
            const QRect area(text->mapTo(panel.get(), QPoint(0, 0)), text->size());
            const QColor drawn = strongestPixel(image, area, Colors::paper.resolve(kind));
            EXPECT_NEAR(drawn.red(), red.red(), 40);
            EXPECT_NEAR(drawn.green(), red.green(), 40);
            EXPECT_NEAR(drawn.blue(), red.blue(), 40);
        }
    }
}

// What the lists area shows before the first status, while connecting, and with a status.
TEST_F(MenuPanelBody, ListsAreaByTunnelAndStatus)
{
    // No engine status has been given yet, so a connecting tunnel shows placeholders instead of
    // lists.
    signIn(VPNStatus::connecting);
    makePanel();
    EXPECT_TRUE(shows(QStringLiteral("skeleton")));
    EXPECT_FALSE(shows(QStringLiteral("listsHint")));
    render(QStringLiteral("connecting"));

    harness->model().setPreviewConnected(false);
    EXPECT_FALSE(shows(QStringLiteral("skeleton")));
    EXPECT_TRUE(shows(QStringLiteral("listsHint")));
    // Takes the override away again, so that the following steps depend on the tunnel status and
    // not on the preview.
    harness->model().setPreviewConnected(std::nullopt);

    // A connected tunnel alone is not enough for the lists: until an engine status arrives the
    // hint stays.
    ASSERT_TRUE(harness->setStatus(VPNStatus::connected));
    EXPECT_FALSE(shows(QStringLiteral("skeleton")));
    EXPECT_TRUE(shows(QStringLiteral("listsHint")));
    EXPECT_EQ(find<QLabel>(QStringLiteral("listsHint"))->text(),
              QStringLiteral("Turn Tarvelock on to reach your Devices and Services."));

    ASSERT_TRUE(harness->giveStatus(sampleStatus()));
    EXPECT_FALSE(shows(QStringLiteral("listsHint")));
    EXPECT_TRUE(shows(QStringLiteral("devices")));
    EXPECT_TRUE(shows(QStringLiteral("services")));

    // The engine status given above does not keep the lists up; once the tunnel is down the hint
    // returns.
    ASSERT_TRUE(harness->setStatus(VPNStatus::disconnected));
    EXPECT_FALSE(shows(QStringLiteral("devices")));
    EXPECT_TRUE(shows(QStringLiteral("listsHint")));
}

// Empty lists show their texts; the labels' details follow the Network domain.
TEST_F(MenuPanelBody, EmptyListsAndDomain)
{
    signIn(VPNStatus::connected);
    makePanel();
    auto status = sampleStatus();
    status.devices.clear();
    status.services.clear();
    status.networkDomain.reset();
    ASSERT_TRUE(harness->giveStatus(status));
    render(QStringLiteral("empty-lists"));
    EXPECT_TRUE(shows(QStringLiteral("devicesEmpty")));
    EXPECT_TRUE(shows(QStringLiteral("servicesEmpty")));
    EXPECT_EQ(find<QLabel>(QStringLiteral("devicesEmpty"))->text(),
              QStringLiteral("No other Devices yet. Add one from the console."));
    EXPECT_EQ(find<QLabel>(QStringLiteral("servicesEmpty"))->text(),
              QStringLiteral("No Services you can open yet."));
    EXPECT_FALSE(shows(QStringLiteral("devices")));
    EXPECT_FALSE(shows(QStringLiteral("services")));
    EXPECT_EQ(find<SectionLabel>(QStringLiteral("devicesLabel"))->detail(), std::nullopt);
    EXPECT_EQ(find<SectionLabel>(QStringLiteral("servicesLabel"))->detail(), std::nullopt);
    // The empty text sits at the leading edge with 6 above and below it.
    const auto* empty = find(QStringLiteral("devicesEmpty"));
    EXPECT_EQ(empty->x(), find(QStringLiteral("devicesLabel"))->x());
    // Being narrower than the section label shows that the text keeps its own width and is not
    // stretched across the body.
    EXPECT_LT(empty->width(), find(QStringLiteral("devicesLabel"))->width());
    EXPECT_EQ(empty->contentsMargins(), QMargins(0, 6, 0, 6));

    status.networkDomain = "";
    ASSERT_TRUE(harness->giveStatus(status));
    // An optional without a value is not equal to a QString, so this passes just when the Devices
    // label has a detail, in contrast to the missing one checked earlier and to the Services label
    // below.
    EXPECT_EQ(find<SectionLabel>(QStringLiteral("devicesLabel"))->detail(), QString());
    EXPECT_EQ(find<SectionLabel>(QStringLiteral("servicesLabel"))->detail(), std::nullopt);
}

// The scroll area is as high as its content up to 440, and the panel follows it.
TEST_F(MenuPanelBody, ScrollAreaFollowsItsContentUpTo440)
{
    signIn(VPNStatus::connected);
    makePanel();
    auto* body = find<PanelBody>(QStringLiteral("scrollArea"));
    ASSERT_TRUE(harness->giveStatus(sampleStatus()));
    settle();
    const int shortHeight = body->height();
    // The later steps need a sample that stays under the limit; at 440 there would be no growth to
    // measure.
    EXPECT_LT(shortHeight, 440);
    EXPECT_EQ(shortHeight, find(QStringLiteral("services"))->geometry().bottom() + 1 + 14);
    EXPECT_FALSE(body->verticalScrollBar()->isVisible());
    const int panelHeight = panel->height();

    auto status = sampleStatus();
    // Sixty more rows push the content well past 440, so the limit and the scroll bar come into
    // play.
    for (int index = 0; index < 60; ++index)
        status.devices.push_back(sampleDevice("device-" + std::to_string(index)));
    ASSERT_TRUE(harness->giveStatus(status));
    settle();
    render(QStringLiteral("long-list"));
    EXPECT_EQ(body->height(), 440);
    EXPECT_TRUE(body->verticalScrollBar()->isVisible());
    // The panel grows by exactly what the body grew. If the body were 200 in a panel of 320, the
    // long list would give 320 - 200 + 440 = 560.
    EXPECT_EQ(panel->height(), panelHeight - shortHeight + 440);

    // Scrolled to its end, the area shows the last Service 14 above its bottom edge.
    body->verticalScrollBar()->setValue(body->verticalScrollBar()->maximum());
    auto* services = find<RowListView>(QStringLiteral("services"));
    EXPECT_EQ(services->geometry().bottom() + 1 + 14, body->viewport()->height());
    // Rows count from 0, so a point just above the list's lower edge must hit the second Service.
    EXPECT_EQ(services->indexAt(QPoint(1, services->height() - 2)).row(), 1);

    // Going back to the short status while scrolled to the end must restore both heights, so
    // neither the growth nor the scroll position may stick.
    ASSERT_TRUE(harness->giveStatus(sampleStatus()));
    settle();
    EXPECT_EQ(body->height(), shortHeight);
    EXPECT_EQ(panel->height(), panelHeight);
}

// The notice a new user meets, alone in the body, with its wrapped text: the body is exactly as
// high as what it shows.
TEST_F(MenuPanelBody, TheNoticeAloneTakesOnlyItsHeight)
{
    signIn(VPNStatus::disconnected);
    // The approval is needed before the panel exists, so this covers a panel built with the notice
    // already up, not one that gains it later.
    ASSERT_TRUE(harness->needApproval());
    makePanel();
    render(QStringLiteral("notice"));
    const auto* body = find<PanelBody>(QStringLiteral("scrollArea"));
    const auto* notice = find(QStringLiteral("approvalNotice"));
    const auto* hint = find(QStringLiteral("listsHint"));
    EXPECT_EQ(notice->y(), 14);
    // Top padding 14, a gap of 18 and bottom padding 14 account for all space around the two
    // items, so a wrapped text measured at the wrong width would break one of these sums.
    EXPECT_EQ(hint->y(), notice->geometry().bottom() + 1 + 18);
    EXPECT_EQ(body->height(), hint->geometry().bottom() + 1 + 14);
    // The steps wrap onto a second line at the panel's width.
    EXPECT_GT(notice->height(), 13 + 8 + 2 * 15 + 8 + 30 - 1);
    EXPECT_LT(panel->height(), 300);
    EXPECT_FALSE(body->verticalScrollBar()->isVisible());
}

// The scroll bar is the thin one in the ink of the appearance, and follows a switch.
TEST_F(MenuPanelBody, ScrollBarFollowsTheAppearance)
{
    signIn(VPNStatus::connected);
    makePanel();
    auto status = sampleStatus();
    for (int index = 0; index < 60; ++index)
        status.devices.push_back(sampleDevice("device-" + std::to_string(index)));
    ASSERT_TRUE(harness->giveStatus(status));
    const auto* bar = find<PanelBody>(QStringLiteral("scrollArea"))->verticalScrollBar();
    ASSERT_TRUE(bar->isVisible());
    EXPECT_LE(bar->width(), 10);
    // The bar takes its room from the margin, not from the column: the rows keep their width and
    // end 16 in from the panel's edge, as they do when nothing scrolls.
    const QWidget* devices = find(QStringLiteral("devices"));
    EXPECT_EQ(devices->width(), 620 - 32);
    const int rowsEnd = devices->mapTo(panel.get(), QPoint(devices->width(), 0)).x();
    EXPECT_EQ(rowsEnd, 620 - 16);
    EXPECT_LE(rowsEnd, bar->mapTo(panel.get(), QPoint(0, 0)).x());
    const QPoint inHandle = bar->mapTo(panel.get(), QPoint(3, 8 + 6));
    const QPoint pastHandle = bar->mapTo(panel.get(), QPoint(3, bar->height() - 4));
    for (const auto kind : {Appearance::Kind::light, Appearance::Kind::dark, Appearance::Kind::light}) {
        SCOPED_TRACE(int(kind));
        StyleAppearance::shared().hold(kind);
        const QImage image = render(kind == Appearance::Kind::dark ? QStringLiteral("scroll-bar-dark")
                                                                   : QStringLiteral("scroll-bar-light"));
        const QColor paper = Colors::paper.resolve(kind);
        const QColor ink = Colors::ink.resolve(kind);
        const QColor handle = image.pixelColor(inHandle);
        EXPECT_NEAR(handle.red(), 0.25 * ink.red() + 0.75 * paper.red(), 2);
        EXPECT_EQ(image.pixelColor(pastHandle).rgb(), paper.rgb());
    }
}

using MenuPanelActionsTest = PanelFixture;

// Shown starts the poll and hidden stops it; a poll that the panel's window started as it began
// to open goes on, its request not sent again.
TEST_F(MenuPanelActionsTest, ShownPollsHiddenStops)
{
    signIn(VPNStatus::connected);
    const auto statusRequests = [this] {
        return std::count_if(harness->session->messages.cbegin(), harness->session->messages.cend(),
                             [](const QByteArray& message) { return message.contains("\"status\""); });
    };
    makePanel();
    EXPECT_TRUE(harness->model().isPolling());
    EXPECT_TRUE(waitUntil([&] { return statusRequests() == 1; }));
    panel->hide();
    EXPECT_FALSE(harness->model().isPolling());
    panel->show();
    EXPECT_TRUE(harness->model().isPolling());
    EXPECT_TRUE(waitUntil([&] { return statusRequests() == 2; }));
    panel->hide();

    harness->model().startPolling();
    panel->show();
    EXPECT_TRUE(harness->model().isPolling());
    EXPECT_TRUE(waitUntil([&] { return statusRequests() >= 3; }));
    QCoreApplication::processEvents();
    EXPECT_EQ(statusRequests(), 3);
}

// "Open Tarvelock" opens the Panel's "app" page with exactly one "/" before it.
TEST_F(MenuPanelActionsTest, ConsoleOpensTheAppPage)
{
    struct Row {
        std::optional<QString> stored;
        QString opened;
    };
    // No stored URL falls back to the default Panel. A path is kept and a trailing slash is not
    // doubled: ".../base/" gives ".../base/app", and a URL without one gets the slash added.
    const Row rows[] = {
        {std::nullopt, QStringLiteral("https://panel.orvane.world/app")},
        {QStringLiteral("http://localhost:8080"), QStringLiteral("http://localhost:8080/app")},
        {QStringLiteral("http://127.0.0.1:8080/base/"), QStringLiteral("http://127.0.0.1:8080/base/app")},
        {QStringLiteral("https://panel.example.org/"), QStringLiteral("https://panel.example.org/app")},
    };
    ASSERT_TRUE(harness->start());
    makePanel();
    for (const auto& row : rows) {
        SCOPED_TRACE(row.opened.toStdString());
        // Cleared for each row, since ElementsAre then demands exactly one opened URL, the one
        // from this click.
        harness->opener->opened.clear();
        // The URL changes after the panel was made, so the button has to use the value current at
        // the click.
        harness->model().setStoredPanelURL(row.stored);
        QTest::mouseClick(find<QAbstractButton>(QStringLiteral("openConsole")), Qt::LeftButton);
        EXPECT_THAT(harness->opener->opened, ElementsAre(QUrl(row.opened)));
    }
}

// "Sign out" sets busy at once, which disables it, and starts one sign-out.
TEST_F(MenuPanelActionsTest, SignOutOnceWhileBusy)
{
    signIn(VPNStatus::disconnected);
    makePanel();
    auto* signOut = find<QAbstractButton>(QStringLiteral("signOut"));
    ASSERT_TRUE(signOut->isEnabled());
    QTest::mouseClick(signOut, Qt::LeftButton);
    // Checked straight after the click with no wait, so busy must be set within the click itself.
    // Otherwise the second click below could start another sign-out.
    EXPECT_TRUE(harness->model().busy());
    EXPECT_FALSE(signOut->isEnabled());
    QTest::mouseClick(signOut, Qt::LeftButton);
    // Signed out with the tunnel down, the model asks the Panel to remove the device, once.
    ASSERT_TRUE(waitUntil([&] {
        // The empty check comes first because last() needs at least one element. Other requests
        // may come before the removal, hence the wait for the method and not just for a request.
        return !harness->http->requests.isEmpty() && harness->http->requests.last().method == "DELETE";
    }));
    // Counts over all recorded requests, so a removal started by the second click and recorded by
    // now would show as 2.
    const auto removals =
        std::count_if(harness->http->requests.begin(), harness->http->requests.end(),
                      [](const HttpRequest& request) { return request.method == "DELETE"; });
    EXPECT_EQ(removals, 1);
}

// A panel made while signed in shows, once signed out, the invitation in the body's place between
// the two rules, and Tab reaches its "Sign in…".
TEST_F(MenuPanelActionsTest, SignedOutTheInvitationTakesTheBodysPlace)
{
    signIn(VPNStatus::connected);
    makePanel();
    QTest::mouseClick(find<QAbstractButton>(QStringLiteral("signOut")), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return !harness->model().device() && !harness->model().busy(); }));
    settle();
    EXPECT_TRUE(shows(QStringLiteral("signIn")));
    EXPECT_FALSE(shows(QStringLiteral("scrollArea")));
    const auto at = [&](const QWidget* widget) {
        return QRect(widget->mapTo(panel.get(), QPoint(0, 0)), widget->size());
    };
    const QRect invitation = at(find(QStringLiteral("signInTitle"))->parentWidget());
    EXPECT_EQ(invitation.top(), find(QStringLiteral("openConsole"))->parentWidget()->height() + 1);
    EXPECT_EQ(at(find(QStringLiteral("settings"))).top(), invitation.bottom() + 1 + 1 + 12);
    panel->activateWindow();
    find(QStringLiteral("openConsole"))->setFocus(Qt::TabFocusReason);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), find(QStringLiteral("signIn")));
}

// "Sign in…", "Settings…" and "Quit", with Return and the quit key.
TEST_F(MenuPanelActionsTest, ButtonsAndKeys)
{
    int signIns = 0;
    harness->model().setSignInWindowOperations([&] { ++signIns; }, [] {});
    ASSERT_TRUE(harness->start());
    makePanel();
    panel->activateWindow();
    QTest::mouseClick(find<QAbstractButton>(QStringLiteral("signIn")), Qt::LeftButton);
    EXPECT_EQ(signIns, 1);
    QTest::keyClick(panel.get(), Qt::Key_Return);
    EXPECT_TRUE(waitUntil([&] { return signIns == 2; }));

    QTest::mouseClick(find<QAbstractButton>(QStringLiteral("settings")), Qt::LeftButton);
    EXPECT_EQ(settingsOpened, 1);
    // Ctrl+, opens Settings, and so does Ctrl+Alt+, which opens them with Alt held.
    QTest::keyClick(panel.get(), Qt::Key_Comma, Qt::ControlModifier);
    EXPECT_TRUE(waitUntil([&] { return settingsOpened == 2; }));
    QTest::keyClick(panel.get(), Qt::Key_Comma, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_TRUE(waitUntil([&] { return settingsOpened == 3; }));
    QTest::mouseClick(find<QAbstractButton>(QStringLiteral("quit")), Qt::LeftButton);
    EXPECT_EQ(quits, 1);
    QTest::keyClick(panel.get(), Qt::Key_Q, Qt::ControlModifier);
    EXPECT_TRUE(waitUntil([&] { return quits == 2; }));
}

} // namespace
} // namespace tarvelock::test
