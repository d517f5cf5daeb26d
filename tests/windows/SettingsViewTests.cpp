/*
 * Checks the Settings view and its window against a real model that runs on the fixture's fakes. A
 * test usually sets the fakes or the model first, builds a view, then clicks its controls and
 * reads back both the controls and what reached the fakes. Replies from the provider arrive
 * through the event loop, so those tests wait for them, while local changes are checked straight
 * after the click. The layout tests show the view and measure its text lines or the pixels it
 * draws. Tests of opening, closing and accessibility go through the window class and not the
 * fixture's own view.
 */
#include "tests/model/ModelFixture.h"
#include "tests/windows/LayoutChecks.h"

#include "TarvelockApp/Style/Colors.h"
#include "TarvelockApp/Style/StyleAppearance.h"
#include "TarvelockApp/Views/Card.h"
#include "TarvelockApp/Views/LinkButton.h"
#include "TarvelockApp/Views/SettingRow.h"
#include "TarvelockApp/Views/SettingsView.h"
#include "TarvelockApp/Views/SettingsWindow.h"
#include "TarvelockApp/Views/Toggle.h"

#include "TarvelockCore/TaskHandle.h"
#include "TarvelockKit/Usage/Analytics.h"

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

#include <memory>
#include <optional>
#include <string_view>

namespace tarvelock::test {
namespace {

// The expected wording is kept here because both the table test and the live connection test
// compare against it in full.
const QString incomingConnected = QStringLiteral("Off: other Devices cannot open connections to this Mac.");
const QString incomingDisconnected = QStringLiteral("Connect to change this.");
const QString usageConfigured =
    QStringLiteral("Only that the app opened, signed in, connected or disconnected, with the app and macOS "
                   "version. Never names, addresses or traffic.");
const QString usageNotConfigured = QStringLiteral("This build sends no usage statistics.");

// Builds the provider's status reply. Fields not set here keep the defaults of the status type.
QByteArray engineJson(bool allowIncoming)
{
    EngineStatus status;
    status.state = "Running";
    status.signedIn = true;
    status.allowIncoming = allowIncoming;
    return status.toJson();
}

// Owns one view at a time, built on the fixture's model. Tests that need other starting conditions
// set them before they call build().
class SettingsViewTest : public ModelFixture {
protected:
    // A running tunnel whose provider reports `allowIncoming`, with the model's engine filled.
    void connectWithEngine(bool allowIncoming)
    {
        addProfile(VPNStatus::connected);
        launch();
        // The reply has to be in place before the refresh that asks for it, and the refresh is
        // asynchronous, hence the wait. A failed wait leaves this helper but not the test that
        // called it.
        statusReply = engineJson(allowIncoming);
        TaskHandle::start([this](CancelToken) { return model->refresh(); });
        ASSERT_TRUE(waitUntil([&] { return model->engine().has_value(); }));
    }

    SettingsView& build(bool debug = false)
    {
        // The new view is made before the assignment destroys the old one. References taken from
        // an earlier build() are dead afterwards, so callers fetch the rows again.
        view = std::make_unique<SettingsView>(*model, debug);
        return *view;
    }

    void TearDown() override
    {
        // The view was built on the model, so it goes before the fixture takes its own parts down.
        view.reset();
        ModelFixture::TearDown();
    }

    std::unique_ptr<SettingsView> view;
};

// Each row of the table pairs a starting state with what the three setting rows must show. The
// login row is the same throughout, as nothing in the table bears on it.
TEST_F(SettingsViewTest, RowsShowTheConnectionTheEngineAndTheUsageSender)
{
    struct Row {
        const char* name;
        bool connected;
        // Without a value the model gets no engine status at all, which differs from an engine
        // that refuses: both show the switch off, but they come about in different ways.
        std::optional<bool> engineAllows;
        bool configured;
        // Without a value nothing is written to the defaults. Sharing then shows as on, provided a
        // collector is configured.
        std::optional<bool> storedShare;
        bool incomingEnabled;
        QString incomingDetail;
        bool incomingOn;
        bool usageEnabled;
        QString usageDetail;
        bool usageOn;
    };
    const QList<Row> rows{
        {"disconnected", false, std::nullopt, true, std::nullopt, false, incomingDisconnected, false, true,
         usageConfigured, true},
        {"connected without an engine status", true, std::nullopt, true, std::nullopt, true,
         incomingConnected, false, true, usageConfigured, true},
        {"engine allows incoming", true, true, true, std::nullopt, true, incomingConnected, true, true,
         usageConfigured, true},
        {"engine refuses incoming", true, false, true, std::nullopt, true, incomingConnected, false, true,
         usageConfigured, true},
        {"usage switched off", false, std::nullopt, true, false, false, incomingDisconnected, false, true,
         usageConfigured, false},
        {"no collector in this build", false, std::nullopt, false, true, false, incomingDisconnected, false,
         false, usageNotConfigured, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // The old view goes first because it hangs on the model, and the endpoint is set before
        // the restart so that the restarted app starts with it.
        view.reset();
        analyticsEndpoint = row.configured ? FakePanel::collector : QString();
        restart();
        if (row.storedShare)
            defaults->setBool(Analytics::shareUsageKey, *row.storedShare);
        // A known engine answer needs the full path with a profile, a launch and a refresh. The
        // other rows only set the connection flag, which leaves the engine status empty.
        if (row.engineAllows)
            connectWithEngine(*row.engineAllows);
        else
            model->setPreviewConnected(row.connected);
        // Stops here if the setup did not give the intended connection, as the row checks below
        // would then mislead.
        ASSERT_EQ(model->isConnected(), row.connected);

        const auto& settings = build();
        const auto& incoming = settings.incomingRow();
        EXPECT_EQ(incoming.title(), QStringLiteral("Allow incoming connections"));
        EXPECT_EQ(incoming.isEnabled(), row.incomingEnabled);
        EXPECT_EQ(incoming.detail(), row.incomingDetail);
        // Connected without a status is the case to watch: the row is enabled, yet its switch is
        // off because no engine has said that it allows anything.
        EXPECT_EQ(incoming.toggle().isChecked(), row.incomingOn);

        const auto& login = settings.loginRow();
        EXPECT_EQ(login.title(), QStringLiteral("Open Tarvelock at login"));
        EXPECT_TRUE(login.isEnabled());
        // This row has no detail text at all, which is not the same as an empty one.
        EXPECT_EQ(login.detail(), std::nullopt);

        const auto& usage = settings.usageRow();
        EXPECT_EQ(usage.title(), QStringLiteral("Share anonymous usage statistics"));
        EXPECT_EQ(usage.isEnabled(), row.usageEnabled);
        EXPECT_EQ(usage.detail(), row.usageDetail);
        // With no collector the switch shows off even though the stored choice in that row is
        // true.
        EXPECT_EQ(usage.toggle().isChecked(), row.usageOn);
    }
}

// The view is built once and the model changes under it. Nothing runs the event loop between a
// change and its check, so the row has to update within the call that changes the model.
TEST_F(SettingsViewTest, TheIncomingRowFollowsTheConnectionWhileOpen)
{
    model->setPreviewConnected(false);
    const auto& incoming = build().incomingRow();
    ASSERT_FALSE(incoming.isEnabled());
    model->setPreviewConnected(true);
    EXPECT_TRUE(incoming.isEnabled());
    EXPECT_EQ(incoming.detail(), incomingConnected);
    model->setPreviewConnected(false);
    EXPECT_FALSE(incoming.isEnabled());
    EXPECT_EQ(incoming.detail(), incomingDisconnected);
}

// The switch is a view of the engine's state and not of the click. The first click meets an engine
// that goes on refusing, the second one that has changed its answer.
TEST_F(SettingsViewTest, TurningIncomingSendsTheCommandAndShowsOnlyWhatTheRefreshedEngineSays)
{
    connectWithEngine(false);
    auto& toggle = build().incomingRow().toggle();
    // Connecting has already talked to the provider. Clearing the log leaves only what the click
    // sends to be counted.
    log.clear();

    // The provider takes the command but its next status still refuses: the switch stays off.
    toggle.click();
    EXPECT_FALSE(toggle.isChecked()) << "the switch does not move before the engine shows it";
    // The two commands are the change itself and then the status request that finds out what
    // became of it. Their order matters: a status asked for first would show the old state.
    ASSERT_TRUE(waitUntil([&] { return commands().size() == 2; }));
    EXPECT_EQ(commands(), (QStringList{QStringLiteral("allow_incoming"), QStringLiteral("status")}));
    // Lets the status reply be handled before the switch is looked at again. Without this the
    // check could pass merely because the answer had not arrived yet.
    drain();
    EXPECT_FALSE(toggle.isChecked());

    statusReply = engineJson(true);
    toggle.click();
    // Reading through engine() needs a status to be there, which connectWithEngine() has seen to.
    // The switch is checked with no further wait, so it must move along with the model.
    ASSERT_TRUE(waitUntil([&] { return model->engine()->allowIncoming; }));
    EXPECT_TRUE(toggle.isChecked());
}

// Covers both directions, each accepted and refused. A refused change must leave the switch where
// the service still is, not where the click would have put it.
TEST_F(SettingsViewTest, TheLoginSwitchShowsWhatTheServiceReportsAfterATurn)
{
    struct Row {
        const char* name;
        bool enabledBefore;
        bool refused;
        bool shownAfter;
    };
    const QList<Row> rows{
        {"registered", false, false, true},
        {"registration refused", false, true, false},
        {"unregistered", true, false, false},
        {"unregistration refused", true, true, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        *loginItems = FakeLoginItems();
        // The service is set up before build(), since the view takes the switch's first position
        // from it.
        loginItems->enabled = row.enabledBefore;
        if (row.refused)
            loginItems->failure = Error(QStringLiteral("LoginItems"), 1, QStringLiteral("Needs approval."));
        auto& toggle = build().loginRow().toggle();
        ASSERT_EQ(toggle.isChecked(), row.enabledBefore);

        toggle.click();
        EXPECT_EQ(toggle.isChecked(), row.shownAfter);
        // The call is counted even when it is refused: in the second row one registration is
        // tried, and the switch still ends up off.
        EXPECT_EQ(loginItems->registerCalls, row.enabledBefore ? 0 : 1);
        EXPECT_EQ(loginItems->unregisterCalls, row.enabledBefore ? 1 : 0);
    }
}

// The fresh defaults hold no choice, so the switch starts on. There is no save step: each click
// has to be in the defaults by the time it returns.
TEST_F(SettingsViewTest, TheUsageSwitchWritesTheConsentAtOnce)
{
    auto& toggle = build().usageRow().toggle();
    ASSERT_TRUE(toggle.isChecked());
    toggle.click();
    EXPECT_FALSE(toggle.isChecked());
    EXPECT_EQ(defaults->boolValue(Analytics::shareUsageKey), false);
    toggle.click();
    EXPECT_EQ(defaults->boolValue(Analytics::shareUsageKey), true);
}

// Shows what saving does to the typed text. Spaces and tabs at the ends go, line breaks stay, and
// text that is no URL is stored as it is, so nothing is validated at this point.
TEST_F(SettingsViewTest, SaveTrimsSpacesAndTabsOnlyAndRemovesAnEmptyOverride)
{
    struct Row {
        QString typed;
        // No value means that the override is gone, not that it is stored as an empty string.
        std::optional<QString> stored;
    };
    const QList<Row> rows{
        {QStringLiteral("   "), std::nullopt},
        {QStringLiteral(" \t"), std::nullopt},
        {QString(), std::nullopt},
        {QStringLiteral("  https://panel.example.test \t"), QStringLiteral("https://panel.example.test")},
        {QStringLiteral("\nhttp://localhost:8080\n"), QStringLiteral("\nhttp://localhost:8080\n")},
        {QStringLiteral("not a url"), QStringLiteral("not a url")},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.typed.toStdString());
        // An override is stored before each round, so that the rows ending without one prove a
        // removal and not just that nothing was ever stored.
        model->setStoredPanelURL(QStringLiteral("https://before.test"));
        auto& settings = build(true);
        ASSERT_TRUE(settings.panelField());
        EXPECT_EQ(settings.panelField()->text(), QStringLiteral("https://before.test"));
        settings.panelField()->setText(row.typed);
        // The save button is found as the first button under the field's parent. Another button
        // placed before it there would be clicked instead.
        settings.panelField()->parentWidget()->findChild<QAbstractButton*>()->click();
        EXPECT_EQ(model->storedPanelURL(), row.stored);
        // With the fourth row the model holds the bare URL while the field still shows the two
        // leading spaces and the trailing space and tab.
        EXPECT_EQ(settings.panelField()->text(), row.typed) << "the field keeps what was typed";
    }
}

// The privacy and terms pages follow the panel in use, overridden or default, while the contact
// page stays the same in both rows.
TEST_F(SettingsViewTest, FooterLinksOpenThePanelsPagesAndTheContactPage)
{
    struct Row {
        std::optional<QString> override;
        QString panel;
    };
    const QList<Row> rows{
        {std::nullopt, QStringLiteral("https://panel.orvane.world")},
        {QStringLiteral("http://127.0.0.1:8080"), QStringLiteral("http://127.0.0.1:8080")},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.panel.toStdString());
        model->setStoredPanelURL(row.override);
        opener->opened.clear();
        // findChildren() returns the links in the order of the widget tree, so the list below also
        // fixes the order in which they are opened.
        for (auto* link : build().findChildren<LinkButton*>())
            link->click();
        EXPECT_EQ(opener->opened, (QList<QUrl>{QUrl(row.panel + QStringLiteral("/privacy")),
                                               QUrl(row.panel + QStringLiteral("/terms")),
                                               QUrl(QStringLiteral("https://orvane.world/email"))}));
    }
    QStringList labels;
    for (auto* link : view->findChildren<LinkButton*>())
        labels.append(link->text());
    EXPECT_EQ(labels,
              (QStringList{QStringLiteral("Privacy"), QStringLiteral("Terms"), QStringLiteral("Email")}));

    // Looks the label up through the view on every call, because the build() further down replaces
    // the view and its labels.
    const auto versionText = [&] { return view->findChild<QLabel*>(QStringLiteral("version"))->text(); };
    EXPECT_EQ(versionText(), QStringLiteral("Version 1.2.3"));
    // With no version known the label falls back to 0 instead of staying empty.
    host->version.reset();
    build();
    EXPECT_EQ(versionText(), QStringLiteral("Version 0"));
}

// The text outlives the view that first showed it: a second view shows the same text although the
// source has changed, and only a restart picks up the new one.
TEST_F(SettingsViewTest, TheLicenceAreaShowsTheShippedTextReadOnceAndIsEmptyWithout)
{
    const auto licences = [&] { return view->findChild<QPlainTextEdit*>(QStringLiteral("licenceText")); };
    host->licenses = QStringLiteral("Qt: LGPL-3.0");
    build();
    EXPECT_EQ(licences()->toPlainText(), QStringLiteral("Qt: LGPL-3.0"));
    host->licenses = QStringLiteral("changed on disk");
    build();
    EXPECT_EQ(licences()->toPlainText(), QStringLiteral("Qt: LGPL-3.0")) << "the text is read once";

    // The restart is what drops the text kept from before. A new view alone would still show the
    // first one, as just checked.
    view.reset();
    host->licenses.clear();
    restart();
    build();
    EXPECT_EQ(licences()->toPlainText(), QString());
    EXPECT_TRUE(licences()->isReadOnly());
    // Read-only must not take away selecting, so that the text can still be copied.
    EXPECT_TRUE(licences()->textInteractionFlags() & Qt::TextSelectableByMouse);
}

// The shipped texts are broken at a fill column wider than the box: each rule stays on one line,
// and a hard-broken paragraph wraps as one, with no line of a single word before its end.
TEST_F(SettingsViewTest, TheLicencesKeepRulesOnOneLineAndReflowBrokenParagraphs)
{
    host->licenses = QStringLiteral("Qt 6\n") + QString(78, QLatin1Char('=')) +
                     QStringLiteral("\n"
                                    " Copyright (C) 2007 Free Software Foundation, Inc. <https://fsf.org/>\n"
                                    "\n"
                                    "  This version of the GNU Lesser General Public License incorporates\n"
                                    "the terms and conditions of version 3 of the GNU General Public\n"
                                    "License, supplemented by the additional permissions listed below.\n"
                                    "\n"
                                    "  0. Additional Definitions.\n");
    auto& settings = build();
    settings.resize(settings.sizeHint());
    settings.show();
    auto* licences = settings.findChild<QPlainTextEdit*>(QStringLiteral("licenceText"));
    ASSERT_NE(licences, nullptr);
    // Lines can be counted only once the document has been laid out, which happens after the view
    // is shown at its size.
    ASSERT_TRUE(waitUntil([&] { return licences->document()->begin().layout()->lineCount() > 0; }));
    const QTextDocument& document = *licences->document();
    QStringList texts;
    for (auto block = document.begin(); block.isValid(); block = block.next())
        texts.append(block.text());
    ASSERT_EQ(texts.size(), 8) << texts.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(texts[0], QStringLiteral("Qt 6"));
    EXPECT_EQ(texts[2],
              QStringLiteral(" Copyright (C) 2007 Free Software Foundation, Inc. <https://fsf.org/>"));
    // The start comes from the first source line and the end from the third, so together they show
    // that the paragraph was joined. Its two leading spaces are kept.
    EXPECT_TRUE(texts[4].startsWith(QStringLiteral("  This version")));
    EXPECT_TRUE(texts[4].endsWith(QStringLiteral("listed below.")));
    EXPECT_EQ(texts[6], QStringLiteral("  0. Additional Definitions."));

    const QTextLayout& rule = *document.findBlockByNumber(1).layout();
    EXPECT_EQ(rule.lineCount(), 1);
    // The two checks hold the rule between limits: with both margins added it may not be wider
    // than the box, nor fall 20 or more short of it.
    EXPECT_LE(rule.lineAt(0).naturalTextWidth() + 2 * document.documentMargin(),
              licences->viewport()->width());
    EXPECT_GT(rule.lineAt(0).naturalTextWidth() + 2 * document.documentMargin() + 20,
              licences->viewport()->width())
        << "the rule spans the box";
    const QTextBlock paragraph = document.findBlockByNumber(4);
    const QTextLayout& lines = *paragraph.layout();
    ASSERT_GT(lines.lineCount(), 1);
    // The last line is left out, as a paragraph may well end in a single word.
    for (int line = 0; line + 1 < lines.lineCount(); ++line) {
        const QString text =
            paragraph.text().mid(lines.lineAt(line).textStart(), lines.lineAt(line).textLength());
        // Two spaces mean at least three words, so a line of two words fails too. simplified()
        // drops the indent and the space at the wrap, which would otherwise count as words.
        EXPECT_GT(text.simplified().count(QLatin1Char(' ')), 1) << text.toStdString();
    }
}

// Where the test before this one joins broken lines, this one takes a long line that has to be
// wrapped. No line may reach past the box, so there is nothing to scroll sideways.
TEST_F(SettingsViewTest, TheLicencesWrapToTheBoxAndScrollOnlyDown)
{
    // A paragraph on one line, and a rule wider than the box with nowhere to break.
    host->licenses = QStringLiteral("Qt 6\n") + QString(78, QLatin1Char('=')) + QStringLiteral("\n") +
                     QStringLiteral("Licensed under the GNU Lesser General Public License version 3, which "
                                    "supplements the GNU General Public License version 3; both follow. ")
                         .repeated(6);
    auto& settings = build();
    settings.resize(settings.sizeHint());
    settings.show();
    auto* licences = settings.findChild<QPlainTextEdit*>(QStringLiteral("licenceText"));
    ASSERT_NE(licences, nullptr);
    // A scroll range above zero shows that the text is laid out and is taller than the box, so the
    // measurements below have real lines to look at.
    ASSERT_TRUE(waitUntil([&] { return licences->verticalScrollBar()->maximum() > 0; }));
    EXPECT_EQ(licences->horizontalScrollBar()->maximum(), 0);
    EXPECT_FALSE(licences->horizontalScrollBar()->isVisible());
    const int room = licences->viewport()->width();
    const QTextDocument& document = *licences->document();
    // Block 2 is the long paragraph, after the title and the rule. It has to be wrapped for the
    // width check below to mean anything.
    EXPECT_GT(document.findBlockByNumber(2).layout()->lineCount(), 3);
    // Goes through every block, the unbreakable rule included, since one line too wide is enough
    // to bring back sideways scrolling.
    for (auto block = document.begin(); block.isValid(); block = block.next()) {
        const QTextLayout& layout = *block.layout();
        for (int line = 0; line < layout.lineCount(); ++line)
            EXPECT_LE(layout.lineAt(line).naturalTextWidth() + 2 * document.documentMargin(), room)
                << block.blockNumber() << ":" << line;
    }
}

TEST_F(SettingsViewTest, TheLicenceTextFollowsALiveAppearanceSwitch)
{
    // The text's most inked pixel, measured on screen, is the muted colour of the appearance shown.
    host->licenses = QString(QStringLiteral("MIT License, Copyright (c) The Authors\n")).repeated(12);
    // Finds the pixel furthest from the background, taking the green channel as brightness. On a
    // light background that is the lowest value, so the search starts at 255; on a dark one it is
    // the highest, so it starts at 0.
    const auto inkiest = [](const QImage& image, bool dark) {
        int best = dark ? 0 : 255;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const int value = QColor(image.pixel(x, y)).green();
                best = dark ? std::max(best, value) : std::min(best, value);
            }
        return best;
    };
    for (const auto first : {Appearance::Kind::light, Appearance::Kind::dark}) {
        const auto second =
            first == Appearance::Kind::light ? Appearance::Kind::dark : Appearance::Kind::light;
        SCOPED_TRACE(first == Appearance::Kind::light ? "light to dark" : "dark to light");
        view.reset();
        // The appearance is held before the view is built, so that the view starts out in it. The
        // later change is then a real switch on a view already showing.
        StyleAppearance::shared().hold(first);
        auto& settings = build();
        settings.resize(settings.sizeHint());
        settings.show();
        const auto* licences = settings.findChild<QWidget*>(QStringLiteral("licenceText"));
        ASSERT_NE(licences, nullptr);
        const auto shown = [&] {
            // Grabs the region from the whole view and not the text box alone, so that whatever is
            // drawn behind the text is in the picture. The box's corner is mapped to the view's
            // coordinates for this.
            return settings.grab(QRect(licences->mapTo(&settings, QPoint(0, 0)), licences->size())).toImage();
        };
        // The tolerance of 12 allows for smoothed glyph edges, where even the strongest pixel may
        // be mixed with a little background.
        EXPECT_NEAR(inkiest(shown(), first == Appearance::Kind::dark), Colors::muted.resolve(first).green(),
                    12);
        // The view is not built again here. The same text box has to take on the new colour by
        // itself.
        StyleAppearance::shared().hold(second);
        EXPECT_NEAR(inkiest(shown(), second == Appearance::Kind::dark), Colors::muted.resolve(second).green(),
                    12);
    }
    // Ends the hold, which is shared state and would otherwise carry over into the tests that run
    // after this one.
    StyleAppearance::shared().hold(std::nullopt);
}

// Measures the drawn track and not the widget's geometry, so padding inside the switch counts
// towards the distance as well.
TEST_F(SettingsViewTest, EachSwitchTrackEnds16PointsInFromTheCardsEdge)
{
    // The switches are off: their tracks, the ink at 16 %, are the darkest thing at the right end
    // of a row, where the card is white apart from its faint hairline edge.
    auto& settings = build();
    settings.resize(settings.sizeHint());
    settings.show();
    const QImage image = settings.grab().toImage();
    // Positions are worked out in points, but the image is read in device pixels, so each
    // coordinate is multiplied by this ratio.
    const qreal ratio = image.devicePixelRatio();
    // value(0) gives a null pointer for an empty list, which the ASSERT then catches.
    const auto* card = settings.findChildren<Card*>().value(0);
    ASSERT_NE(card, nullptr);
    const QRect cardBox(card->mapTo(&settings, QPoint(0, 0)), card->size());
    int measured = 0;
    for (auto* row : settings.findChildren<SettingRow*>()) {
        SCOPED_TRACE(row->title().toStdString());
        if (!row->isEnabled())
            continue;
        const int middle = row->toggle().mapTo(&settings, row->toggle().rect().center()).y();
        int trackEnd = -1;
        // Walks inwards from just inside the card's edge, over at most 39 points, and stops at the
        // first pixel darker than the card. Black at 16 % on white, for instance, would be about
        // 214, below the limit of 230.
        for (int x = cardBox.right() - 1; x > cardBox.right() - 40 && trackEnd < 0; --x)
            if (QColor(image.pixel(int(x * ratio), int(middle * ratio))).red() < 230)
                trackEnd = x + 1;
        // right() is the last column inside the box, hence the + 1. With a card from 0 to 399 and
        // a track whose last column is 383, trackEnd is 384 and the distance 400 - 384 = 16. If no
        // track is found, trackEnd stays -1 and the check fails.
        EXPECT_EQ(cardBox.right() + 1 - trackEnd, 16);
        ++measured;
    }
    // Disabled rows are skipped above, so this makes sure that the loop did not pass without
    // measuring anything.
    EXPECT_GE(measured, 1);
}

TEST_F(SettingsViewTest, TheViewAloneFitsItsWrappedTexts)
{
    // A host that sizes the view by its size hint, as a snapshot of it does, shows every line.
    auto& settings = build(true);
    settings.resize(settings.sizeHint());
    // The text check passes over labels that are not visible, so without show() it would have
    // nothing to check.
    settings.show();
    EXPECT_EQ(settings.width(), SettingsView::fixedWidth);
    expectNoTextCutOff(settings);
}

// A screen reader meets Settings as a named dialog, its footer links as links and the licence
// text by its name.
TEST_F(SettingsViewTest, AScreenReaderMeetsADialogLinksAndTheNamedLicences)
{
    // The dialog role and the name belong to the window and not to the bare view, so this test
    // opens the real window.
    SettingsWindow settings(*model);
    settings.open();
    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(settings.current());
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->role(), QAccessible::Dialog);
    EXPECT_EQ(window->text(QAccessible::Name), QStringLiteral("Tarvelock Settings"));
    const auto links = settings.current()->findChildren<LinkButton*>();
    ASSERT_EQ(links.size(), 3);
    for (auto* link : links) {
        SCOPED_TRACE(link->text().toStdString());
        QAccessibleInterface* node = QAccessible::queryAccessibleInterface(link);
        EXPECT_EQ(node->role(), QAccessible::Link);
        EXPECT_EQ(node->text(QAccessible::Name), link->text());
    }
    auto* licences = settings.current()->findChild<QPlainTextEdit*>(QStringLiteral("licenceText"));
    ASSERT_NE(licences, nullptr);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(licences)->text(QAccessible::Name),
              QStringLiteral("Licences"));
}

// The debug field and the licence text draw the accent focus ring while they have the focus,
// and only then.
TEST_F(SettingsViewTest, TheFieldAndTheLicencesShowTheFocusRing)
{
    auto& settings = build(true);
    settings.resize(settings.sizeHint());
    settings.show();
    // A widget has the keyboard focus only while its window is active, so the focus checks below
    // would fail without this wait.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&settings));
    const QColor accent = Colors::accent.current();
    const auto accentPixels = [&](QWidget& widget) {
        const QImage image = widget.grab().toImage();
        int count = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QColor pixel = image.pixelColor(x, y);
                // Adds one for each pixel whose three channel differences sum to less than 60,
                // which also takes in the slightly blended edges of the ring.
                count += std::abs(pixel.red() - accent.red()) + std::abs(pixel.green() - accent.green()) +
                             std::abs(pixel.blue() - accent.blue()) <
                         60;
            }
        return count;
    };
    for (const char* name : {"field", "licences"}) {
        SCOPED_TRACE(name);
        // The cast gives both branches one pointer type. The name is compared as text, since
        // comparing two char pointers would compare addresses.
        QWidget* widget = name == std::string_view("field")
                              ? static_cast<QWidget*>(settings.findChild<QLineEdit*>())
                              : settings.findChild<QPlainTextEdit*>(QStringLiteral("licenceText"));
        ASSERT_NE(widget, nullptr);
        // Moves the focus off the widget first, to count the accent pixels it has without a ring.
        // The ring must then add more than 100, which a few stray pixels would not.
        settings.setFocus(Qt::OtherFocusReason);
        const int without = accentPixels(*widget);
        widget->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(widget->hasFocus());
        EXPECT_GT(accentPixels(*widget), without + 100);
    }
}

// Escape and Ctrl+W close Settings wherever the focus is in it.
TEST_F(SettingsViewTest, EscapeAndControlWCloseTheWindow)
{
    SettingsWindow settings(*model);
    struct Key {
        const char* name;
        int key;
        Qt::KeyboardModifiers modifiers;
    };
    const Key keys[] = {{"Escape", Qt::Key_Escape, {}}, {"Ctrl+W", Qt::Key_W, Qt::ControlModifier}};
    for (const auto& key : keys) {
        SCOPED_TRACE(key.name);
        // Opened anew in each round, because the key pressed in the round before has closed the
        // window.
        settings.open();
        QWidget* window = settings.current();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
        auto* toggle = window->findChild<Toggle*>();
        ASSERT_NE(toggle, nullptr);
        // The focus goes to a switch deep inside the window and the key is sent to that switch. It
        // closes the window only if the key gets from the child to the window's own handling.
        toggle->setFocus(Qt::TabFocusReason);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key.key), key.modifiers);
        EXPECT_TRUE(waitUntil([&] { return !window->isVisible(); }));
    }
}

// Opens the window twice without closing it in between, with the modifier key held and then
// released. The second opening has to replace the first window and leave out the debug card.
TEST_F(SettingsViewTest, EveryOpeningBuildsANewWindowWithTheDebugCardOnlyWhileAltIsHeld)
{
    SettingsWindow settings(*model);
    EXPECT_EQ(settings.current(), nullptr);
    // The leading space is there on purpose: the field must show the stored text exactly as it is,
    // not a trimmed form.
    defaults->setString(AppModel::panelURLKey, QStringLiteral(" https://typed.test"));

    keyboard->optionHeld = true;
    settings.open();
    // A QPointer turns null when its object is destroyed, which is how the end of this test can
    // tell that the first window is gone.
    QPointer<QWidget> first = settings.current();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->windowTitle(), QStringLiteral("Tarvelock Settings"));
    EXPECT_TRUE(first->isVisible());
    EXPECT_EQ(first->width(), SettingsView::fixedWidth);
    const QRect screen = first->screen()->availableGeometry();
    // Compares the centres of the window with its frame and of the free screen area. A distance of
    // up to 2 allows for the rounding of odd sizes.
    EXPECT_LE((first->frameGeometry().center() - screen.center()).manhattanLength(), 2);
    ASSERT_TRUE(first->findChild<QWidget*>(QStringLiteral("debugCard")));
    EXPECT_EQ(first->findChild<QLineEdit*>()->text(), QStringLiteral(" https://typed.test"));
    EXPECT_EQ(first->findChild<QLineEdit*>()->placeholderText(),
              QStringLiteral("https://panel.orvane.world"));
    expectNoTextCutOff(*first);

    keyboard->optionHeld = false;
    settings.open();
    // Checked with no run of the event loop in between, so the old window must be gone by the time
    // open() returns.
    EXPECT_TRUE(first.isNull()) << "the earlier window is replaced";
    ASSERT_TRUE(settings.current());
    EXPECT_FALSE(settings.current()->findChild<QWidget*>(QStringLiteral("debugCard")));
    EXPECT_FALSE(settings.current()->findChild<QLineEdit*>());
}

} // namespace
} // namespace tarvelock::test
