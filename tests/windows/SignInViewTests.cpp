/*
 * Drives the sign-in window through a model that runs over fakes, then compares the view's current
 * block with what the user should see. A test sets up the fake panel's replies, starts a sign-in
 * on the model and waits for the state it needs; showCode() does this for the code block. Presses
 * and keys then go through the real widgets, and their effects are read from the model, the fake
 * opener and the fake pasteboard. Tests that loop over a table call restart() before a row, so
 * that one row's state does not leak into the next.
 */
#include "tests/windows/LayoutChecks.h"
#include "tests/windows/SignInFixture.h"

#include "TarvelockApp/Style/Fonts.h"
#include "TarvelockApp/Views/CodeCopy.h"
#include "TarvelockApp/Views/ErrorLine.h"
#include "TarvelockApp/Views/SignInView.h"

#include <QAbstractButton>
#include <QElapsedTimer>
#include <QLabel>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <gmock/gmock.h>

#include <functional>

namespace tarvelock::test {
namespace {

class SignInViewTest : public SignInFixture {};

TEST_F(SignInViewTest, EachStateShowsItsBlockAndButtons)
{
    struct Row {
        const char* name;
        std::function<void()> reach;
        SignIn::Case state;
        const char* block;
        QStringList texts;
        QStringList buttons;
    };
    const QString asking = QStringLiteral("Asking for a code…");
    const QString cancel = QStringLiteral("Cancel");
    // The idle row makes the window itself, because no sign-in has started that would present it.
    // The other rows get theirs when the model presents it.
    const QList<Row> rows{
        {"idle",
         [this] { window = std::make_unique<SignInWindow>(*model); },
         SignIn::Case::idle,
         "progress",
         {asking},
         {cancel}},
        {"starting",
         [this] {
             // The start reply is held back, so the model rests in starting while the block is
             // read.
             panel->holdStart = true;
             model->beginSignIn();
             drain();
         },
         SignIn::Case::starting,
         "progress",
         {asking},
         {cancel}},
        {"connecting",
         [this] {
             // Without an approved system extension the tunnel start waits, so the state stays.
             panel->tokens = {FakePanel::json(FakePanel::credentials())};
             // The credentials are ready before the sign-in begins, so polling finds approval.
             // showCode() would not do here, as it holds the poller.
             model->beginSignIn();
             ASSERT_TRUE(waitUntil([&] { return model->signIn().kind() == SignIn::Case::connecting; }));
             drain();
         },
         SignIn::Case::connecting,
         "progress",
         {QStringLiteral("Approved. Connecting this Mac…")},
         {cancel}},
        {"showingCode",
         [this] { showCode(); },
         SignIn::Case::showingCode,
         "code",
         {QStringLiteral("Sign in this Mac"),
          QStringLiteral("On the page that opened, sign in and type this code."), QStringLiteral("WDJB-MJHT"),
          QStringLiteral("Waiting for approval at panel.test")},
         {QStringLiteral("Copy"), QStringLiteral("Open the sign-in page"), cancel}},
        {"failed",
         [this] {
             // The sign-in start itself is refused, so the model goes to failed without showing a
             // code.
             panel->start = FakePanel::problem(503, QStringLiteral("unavailable"), QStringLiteral("Down."));
             model->beginSignIn();
             ASSERT_TRUE(waitUntil([&] { return model->signIn().kind() == SignIn::Case::failed; }));
         },
         SignIn::Case::failed,
         "failed",
         {},
         {QStringLiteral("Get a new code"), cancel}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        restart();
        row.reach();
        // An ASSERT inside a reach function returns from that function only, so the state is
        // checked again here before the block is read.
        ASSERT_EQ(model->signIn().kind(), row.state);
        ASSERT_TRUE(window);
        EXPECT_EQ(view().block()->objectName(), QString::fromLatin1(row.block));
        EXPECT_EQ(buttons(), row.buttons);
        drain();
        EXPECT_EQ(window->width(), SignInView::fixedWidth);
        expectNoTextCutOff(*window);
        // The failure text comes from the model, so it is compared with the model's message and
        // the row's empty texts list is not used. The check for a non-empty message keeps two
        // empty strings from passing as a match.
        if (row.state == SignIn::Case::failed) {
            const auto* error = view().block()->findChild<ErrorLine*>();
            ASSERT_TRUE(error);
            EXPECT_FALSE(model->signIn().message().isEmpty());
            EXPECT_EQ(error->text(), model->signIn().message());
        } else {
            EXPECT_EQ(texts(), row.texts);
        }
    }
}

TEST_F(SignInViewTest, TheCodeIsLargeSelectableAndSpelledOutHyphenIncluded)
{
    showCode();
    const auto* code = view().block()->findChild<QLabel*>(QStringLiteral("userCode"));
    ASSERT_TRUE(code);
    // The accessible name puts a space between the characters, so that they are read one by one:
    // "WDJB-MJHT" becomes "Code W D J B - M J H T".
    EXPECT_EQ(code->accessibleName(), QStringLiteral("Code W D J B - M J H T"));
    EXPECT_TRUE(code->textInteractionFlags() & Qt::TextSelectableByMouse);
    const QFont expected = monospacedFont(38, QFont::Medium);
    EXPECT_EQ(code->font().family(), expected.family());
    // A QFont reports -1 for the size unit it was not set in, so comparing both pixel and point
    // size also checks that the same unit was used.
    EXPECT_EQ(code->font().pixelSize(), expected.pixelSize());
    EXPECT_EQ(code->font().pointSizeF(), expected.pointSizeF());
    EXPECT_EQ(code->font().weight(), QFont::Medium);
    EXPECT_EQ(code->font().letterSpacing(), 2);
    EXPECT_EQ(code->font().letterSpacingType(), QFont::AbsoluteSpacing);
    // QFontInfo describes the font really found on this machine, so this fails if a proportional
    // font was substituted.
    EXPECT_TRUE(QFontInfo(code->font()).fixedPitch());

    EXPECT_EQ(SignInView::spokenCode(QStringLiteral("AB")), QStringLiteral("Code A B"));
    // With no characters the prefix stays, with its trailing space.
    EXPECT_EQ(SignInView::spokenCode(QString()), QStringLiteral("Code "));
}

TEST_F(SignInViewTest, CopyPutsOnlyTheCodeOnThePasteboardAndSaysCopiedForAWhile)
{
    showCode();
    // The pointer is kept for the whole test, because after the press the label is "Copied" and a
    // lookup by "Copy" would no longer find this button.
    auto* copy = qobject_cast<CodeCopy*>(button(QStringLiteral("Copy")));
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->accessibleName(), QStringLiteral("Copy the code"));

    // "Copied" shows for 1.2 s: still there at 1.1 s, gone by 1.3 s. Precise timers fire in the
    // order they fall due, so a look started before the press at 1.1 s comes before a reset due
    // at 1.2 s and one started after it at 1.3 s comes after, however slow the machine is.
    QObject guard;
    // Both strings stay null until their timer runs, which is how the wait below knows that the
    // later look has happened. The guard is the timers' context object, so if the test ends early
    // they are dropped and cannot write to locals that are gone.
    QString textAt1100;
    QString textBy1300;
    QTimer::singleShot(1100, Qt::PreciseTimer, &guard, [&] { textAt1100 = copy->text(); });
    copy->click();
    QTimer::singleShot(1300, Qt::PreciseTimer, &guard, [&] { textBy1300 = copy->text(); });
    EXPECT_EQ(pasteboard->copies, QStringList{QStringLiteral("WDJB-MJHT")});
    EXPECT_EQ(copy->text(), QStringLiteral("Copied"));
    ASSERT_TRUE(waitUntil([&] { return !textBy1300.isNull(); }, 5000));
    EXPECT_EQ(textAt1100, QStringLiteral("Copied"));
    EXPECT_EQ(textBy1300, QStringLiteral("Copy"));
    // The return to "Copy" must not copy again.
    EXPECT_EQ(pasteboard->copies.size(), 1);
}

TEST_F(SignInViewTest, ASecondCopyDoesNotExtendTheFirstOnesFeedback)
{
    showCode();
    auto* copy = qobject_cast<CodeCopy*>(button(QStringLiteral("Copy")));
    ASSERT_TRUE(copy);
    QElapsedTimer clock;
    clock.start();
    copy->click();
    // The second press falls inside the first one's 1.2 s. With presses at 0 and 600 ms, the reset
    // is due at 1200 ms and the look at 1700 ms. Had the second press restarted the feedback, it
    // would last until 1800 ms and the look would still find it.
    ASSERT_TRUE(waitUntil([&] { return clock.elapsed() >= 600; }));
    copy->click();
    // The first press's reset shows "Copy" again, 1.2 s after it, not after the second press:
    // a look 1.1 s after the second press comes after the first reset.
    QObject guard;
    bool looked = false;
    // Starts as true, so the expectation can pass only if the look really found the feedback gone.
    bool copiedThen = true;
    QTimer::singleShot(1100, Qt::PreciseTimer, &guard, [&] {
        copiedThen = copy->isCopied();
        looked = true;
    });
    ASSERT_TRUE(waitUntil([&] { return looked; }, 5000));
    EXPECT_FALSE(copiedThen);
    // The second press still copies, although it does not lengthen the feedback.
    EXPECT_EQ(pasteboard->copies.size(), 2);
}

// When no browser opens the sign-in page, the view says so instead of pointing at a page that
// never opened, and shows the address as text to select or copy, for another device.
TEST_F(SignInViewTest, WhenNoBrowserOpensThePageTheAddressIsShownToCopy)
{
    const QString url = QStringLiteral("https://panel.test/verify?c=1");
    const QString opened = QStringLiteral("On the page that opened, sign in and type this code.");
    const QString notOpened = QStringLiteral(
        "No browser could be opened here. Open this address on any device, sign in and type this code.");
    // A launcher that takes the URL and then finds no handler settles as not opened.
    enum class Later { none, buttonRefused, buttonFindsNoHandler, launcherFindsNoHandler };
    // browserOpens decides the opening made when the code appears; later names a failure that
    // follows once the view has already said that the page opened.
    struct Row {
        const char* name;
        bool browserOpens;
        Later later;
    };
    const Row rows[] = {{"a browser opens", true, Later::none},
                        {"no browser", false, Later::none},
                        {"the launcher finds no handler", true, Later::launcherFindsNoHandler},
                        {"the button's opening fails", true, Later::buttonRefused},
                        {"the button's launcher finds no handler", true, Later::buttonFindsNoHandler}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        restart();
        opener->fails = !row.browserOpens;
        showCode(url);
        if (row.later != Later::none) {
            // The view must first claim that the page opened, so that the later checks prove a
            // change of text.
            EXPECT_THAT(texts(), testing::Contains(opened));
        }
        if (row.later == Later::buttonRefused || row.later == Later::buttonFindsNoHandler) {
            // The first opening is settled as successful, so that what follows comes from the
            // button's own opening.
            opener->settle(true);
            opener->fails = row.later == Later::buttonRefused;
            button(QStringLiteral("Open the sign-in page"))->click();
            // A refusal shows at once. A launcher that took the URL still counts as opened until
            // it is settled as false below.
            EXPECT_THAT(texts(), testing::Contains(row.later == Later::buttonRefused ? notOpened : opened));
        }
        if (row.later == Later::launcherFindsNoHandler || row.later == Later::buttonFindsNoHandler)
            opener->settle(false);
        // The address is expected if the first opening failed or something failed later: "a
        // browser opens" gives false, the other four rows give true.
        const bool shown = !row.browserOpens || row.later != Later::none;
        EXPECT_THAT(texts(), testing::Contains(shown ? notOpened : opened));
        EXPECT_THAT(texts(), testing::Not(testing::Contains(shown ? opened : notOpened)));
        auto* address = view().block()->findChild<QLabel*>(QStringLiteral("pageAddressText"));
        ASSERT_NE(address, nullptr);
        // The address label is in the block in both cases and is only hidden when a browser
        // opened.
        EXPECT_EQ(address->isVisibleTo(view().block()), shown);
        if (!shown)
            continue;
        EXPECT_EQ(address->text(), url);
        // Saves a picture of this state if the variable names a folder. No check depends on it.
        if (const QString folder = qEnvironmentVariable("TARVELOCK_PANEL_PNG"); !folder.isEmpty())
            window->grab().save(folder + QStringLiteral("/sign-in-no-browser.png"));
        EXPECT_TRUE(address->textInteractionFlags() & Qt::TextSelectableByMouse);
        // The second "Copy" belongs to the address and is absent from the list when the page
        // opened.
        EXPECT_THAT(buttons(), testing::ElementsAre(u"Copy", u"Copy", u"Open the sign-in page", u"Cancel"));
        pasteboard->copies.clear();
        // Both copy buttons read "Copy" and button() returns the first match, so this one is found
        // by its object name.
        view().block()->findChild<QAbstractButton*>(QStringLiteral("pageAddressCopy"))->click();
        EXPECT_EQ(pasteboard->copies, QStringList{url});
    }
}

TEST_F(SignInViewTest, TheApprovalPlaceIsTheHostOrElseTheWholeURL)
{
    struct Row {
        QString url;
        QString shown;
        QList<QUrl> opened;
    };
    const QList<Row> rows{
        {QStringLiteral("https://panel.test/verify?c=1"),
         QStringLiteral("panel.test"),
         {QUrl(QStringLiteral("https://panel.test/verify?c=1"))}},
        {QStringLiteral("tarvelock:verify"), QStringLiteral("tarvelock:verify"), {}},
        {QStringLiteral("http://bad host/"), QStringLiteral("http://bad host/"), {}},
        {QString(), QString(), {}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.url.toStdString());
        restart();
        showCode(row.url);
        const auto* waiting = view().block()->findChild<QWidget*>(QStringLiteral("waiting"));
        ASSERT_TRUE(waiting);
        const auto labels = waiting->findChildren<QLabel*>();
        // A single label makes first() below unambiguous.
        ASSERT_EQ(labels.size(), 1);
        EXPECT_EQ(labels.first()->text(), QStringLiteral("Waiting for approval at ") + row.shown);

        // Showing the code may already have opened the page, so the list is emptied to hold only
        // what the button opens.
        opener->opened.clear();
        button(QStringLiteral("Open the sign-in page"))->click();
        EXPECT_EQ(opener->opened, row.opened);
    }
}

TEST_F(SignInViewTest, ReturnPressesThePrimaryButtonAndEscapeCancels)
{
    showCode();
    // Keyboard shortcuts need an active window, so the keys wait for it here and again after the
    // window is presented anew.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    opener->opened.clear();
    QTest::keyClick(window.get(), Qt::Key_Return);
    EXPECT_EQ(opener->opened, QList<QUrl>{QUrl(QStringLiteral("https://panel.test/verify?c=1"))});

    QTest::keyClick(window.get(), Qt::Key_Escape);
    EXPECT_EQ(model->signIn(), SignIn::idle());
    EXPECT_FALSE(window->isVisible());

    panel->start = FakePanel::problem(503, QStringLiteral("unavailable"), QStringLiteral("Down."));
    model->beginSignIn();
    ASSERT_TRUE(waitUntil([&] { return model->signIn().kind() == SignIn::Case::failed; }));
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    panel->start = FakePanel::json(FakePanel::signInStart());
    // Holding the new start keeps the model in starting, so the state after the key press can be
    // compared exactly.
    panel->holdStart = true;
    const int before = presents;
    // Key_Enter is the keypad's key, distinct from the Key_Return used above; both must press the
    // primary button.
    QTest::keyClick(window.get(), Qt::Key_Enter);
    EXPECT_EQ(model->signIn(), SignIn::starting());
    EXPECT_EQ(presents, before + 1) << "a new code brings the window to the front again";
    EXPECT_EQ(view().block()->objectName(), QStringLiteral("progress"));

    QTest::keyClick(window.get(), Qt::Key_Escape);
    EXPECT_EQ(model->signIn(), SignIn::idle());
    EXPECT_FALSE(window->isVisible());
}

TEST_F(SignInViewTest, TheWindowIsMadeOnceCentredAndItsCloseButtonOnlyHidesIt)
{
    showCode();
    SignInWindow* first = window.get();
    EXPECT_EQ(first->windowTitle(), QStringLiteral("Sign in to Tarvelock"));
    EXPECT_TRUE(first->isVisible());
    EXPECT_EQ(first->width(), SignInView::fixedWidth);
    const QRect screen = first->screen()->availableGeometry();
    // QRect::center() rounds to whole pixels, so a total of two allows the window to be one pixel
    // off on both axes.
    EXPECT_LE((first->frameGeometry().center() - screen.center()).manhattanLength(), 2);

    first->close();
    EXPECT_FALSE(first->isVisible());
    EXPECT_EQ(model->signIn().kind(), SignIn::Case::showingCode) << "closing changes nothing in the model";

    // The sign-in is still under way after the close, so it is cancelled before a new one begins.
    // The second showing must then reuse the hidden window.
    model->cancelSignIn();
    showCode();
    EXPECT_EQ(window.get(), first);
    EXPECT_TRUE(first->isVisible());
}

TEST_F(SignInViewTest, ACompletedSignInClosesTheWindow)
{
    // With the extension active the tunnel start does not wait, so the sign-in can run past
    // connecting to its end.
    activateExtension();
    panel->tokens = {FakePanel::json(FakePanel::credentials())};
    model->beginSignIn();
    // Idle alone would not prove success, since a cancelled sign-in ends there too; the device
    // shows that this one completed.
    ASSERT_TRUE(waitUntil([&] { return model->device().has_value() && model->signIn() == SignIn::idle(); }));
    // The window must exist for its being hidden to mean anything: it was made during the sign-in
    // and then closed by the model.
    ASSERT_TRUE(window);
    EXPECT_FALSE(window->isVisible());
}

} // namespace
} // namespace tarvelock::test
