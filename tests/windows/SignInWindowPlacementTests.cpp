/*
 * Opens the sign-in and settings windows repeatedly and checks that the whole frame, not just the
 * content, ends up in the middle of the screen's free area. The window manager may add the frame
 * after exposure, so each round waits for exposure first and then polls framedAndCentred until it
 * holds.
 */
#include "tests/windows/SignInFixture.h"

#include "TarvelockApp/Views/SettingsWindow.h"

#include <QScreen>
#include <QTest>
#include <QWindow>

namespace tarvelock::test {
namespace {

class SignInWindowPlacementTest : public SignInFixture {
protected:
    // Whether the window manager has framed the window and the frame is centred on the screen's
    // free area, to a pixel of rounding.
    static bool framedAndCentred(const QWidget* window)
    {
        // The order matters: null is ruled out first, and a visible window has the native handle
        // read last. Null margins mean no frame yet.
        if (!window || !window->isVisible() || window->windowHandle()->frameMargins().isNull())
            return false;
        const QRect screen = window->screen()->availableGeometry();
        // Both axes share the two pixels: one off in each, 1 + 1 = 2, passes; two and one, 3,
        // fails.
        return (window->frameGeometry().center() - screen.center()).manhattanLength() <= 2;
    }
    bool framedAndCentred() const { return framedAndCentred(window.get()); }

    static QString where(const QWidget* window)
    {
        const QRect frame = window->frameGeometry();
        const QRect screen = window->screen()->availableGeometry();
        return QStringLiteral("frame %1,%2 %3x%4 on %5x%6")
            .arg(frame.x())
            .arg(frame.y())
            .arg(frame.width())
            .arg(frame.height())
            .arg(screen.width())
            .arg(screen.height());
    }
    QString where() const { return where(window.get()); }
};

TEST_F(SignInWindowPlacementTest, EveryOpeningIsCentredOnceTheWindowManagerFramedIt)
{
    for (const char* opening : {"first", "second", "third"}) {
        SCOPED_TRACE(opening);
        showCode();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        EXPECT_TRUE(waitUntil([&] { return framedAndCentred(); })) << where().toStdString();
        // The window is reused, so it must be hidden here; otherwise the next round could pass on
        // this round's placement.
        model->cancelSignIn();
        window->hide();
        ASSERT_TRUE(waitUntil([&] { return !window->isVisible(); }));
    }
}

// Settings is built anew at each opening; each new window is centred by its frame too.
TEST_F(SignInWindowPlacementTest, EverySettingsWindowIsCentredOnceTheWindowManagerFramedIt)
{
    SettingsWindow settings(*model);
    for (const char* opening : {"first", "second"}) {
        SCOPED_TRACE(opening);
        settings.open();
        // Fetched after each open, since the previous round's pointer does not stand for the new
        // window.
        QWidget* shown = settings.current();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(shown));
        EXPECT_TRUE(waitUntil([&] { return framedAndCentred(shown); })) << where(shown).toStdString();
    }
}

} // namespace
} // namespace tarvelock::test
