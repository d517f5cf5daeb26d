/*
 * Checks how a pill button measures, paints and reacts to input. The tests build a PillButton,
 * bring it into a state with events sent straight to it, and compare its state, the style's
 * figures or pixels drawn by test::render with the expected values. Where a colour depends on the
 * appearance, a test::HeldAppearance must be in place before anything is drawn, since the
 * appearance is shared. The press test needs the event loop to run its animation, and the focus
 * test needs a window that is really active.
 */
#include "tests/views/ViewTestSupport.h"

#include "TarvelockApp/Style/Colors.h"
#include "TarvelockApp/Style/Fonts.h"
#include "TarvelockApp/Style/PillStyle.h"

#include <QEnterEvent>
#include <QFontMetricsF>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>

namespace tarvelock {
namespace {

using Kind = PillStyle::Kind;

TEST(PillStyleTest, aPillIsAsWideAsItsLabelPlus24AndAtLeast30High)
{
    // The label has to be set in this same font, 13 pixels at medium weight, or the widths below
    // cannot agree.
    const QFontMetricsF metrics(textFont(13, QFont::Medium));
    for (const auto* label : {"", "OK", "Sign in…", "Open the verification page in the browser"}) {
        SCOPED_TRACE(label);
        const QString text = QString::fromUtf8(label);
        for (const auto kind : {Kind::primary, Kind::secondary}) {
            PillButton button(text, kind);
            const qreal labelWidth = metrics.horizontalAdvance(text);
            EXPECT_NEAR(PillStyle{kind}.sizeFor(text).width(), labelWidth + 24, 1e-9);
            // The style keeps the fraction and the widget rounds it up, so the label still fits: a
            // label 40.3 wide gives 64.3 from sizeFor and a hint of 65. The empty label gives 24.
            EXPECT_EQ(button.sizeHint().width(), int(std::ceil(labelWidth + 24)));
            EXPECT_GE(button.sizeHint().height(), 30);
            // The hint is a whole number, so this and the line above leave 30 as the one height
            // that passes.
            EXPECT_LT(button.sizeHint().height(), 31);
        }
    }
}

TEST(PillStyleTest, opacityDimsAHoveredPrimaryAndEveryDisabledPill)
{
    struct Case {
        Kind kind;
        bool hover;
        bool enabled;
        qreal opacity;
    };
    // Disabling outranks hovering: a primary pill that is both gets 0.4, not 0.88 and not the
    // product of the two. A secondary pill answers hover with another fill instead, so its opacity
    // stays 1.
    const Case cases[] = {
        {Kind::primary, false, true, 1},     {Kind::primary, true, true, 0.88},
        {Kind::primary, false, false, 0.4},  {Kind::primary, true, false, 0.4},
        {Kind::secondary, false, true, 1},   {Kind::secondary, true, true, 1},
        {Kind::secondary, true, false, 0.4},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(testing::Message()
                     << int(entry.kind) << " hover " << entry.hover << " enabled " << entry.enabled);
        PillButton button(QStringLiteral("Connect"), entry.kind);
        button.setEnabled(entry.enabled);
        if (entry.hover) {
            // Sent directly, the event arrives before sendEvent returns and needs neither a shown
            // window nor a real cursor. A disabled pill is expected to record the hover as well.
            QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
            QCoreApplication::sendEvent(&button, &enter);
        }
        EXPECT_EQ(button.state().hover, entry.hover);
        EXPECT_DOUBLE_EQ(button.style().opacity(button.state()), entry.opacity);

        // The drawn capsule carries the opacity: sample its fill beside the label.
        const QImage image = test::render(button);
        const QColor fill = entry.hover ? Colors::washHover : Colors::wash;
        // A primary fill is opaque, so its alpha is the opacity alone, 0.88 when hovered; a
        // secondary fill multiplies its own translucency by the opacity. The tolerance of 0.02 is
        // about five steps of 255.
        const qreal fillAlpha = (entry.kind == Kind::primary ? 1 : fill.alphaF()) * entry.opacity;
        EXPECT_NEAR(test::pixel(image, 6, image.height() / 2).alphaF(), fillAlpha, 0.02);
    }
}

TEST(PillStyleTest, aDimmedPillFadesAsOnePictureLabelIncluded)
{
    // Faded as a whole, a hovered primary pill keeps a white label on white paper; capsule and
    // label faded apart would give the label a grey cast of the capsule beneath it.
    struct Case {
        const char* name;
        Kind kind;
        bool hover;
        bool enabled;
    };
    const Case cases[] = {
        {"hovered primary", Kind::primary, true, true},
        {"disabled primary", Kind::primary, false, false},
    };
    for (const auto appearance : {Appearance::Kind::light, Appearance::Kind::dark}) {
        test::HeldAppearance held(appearance);
        const QColor paper = Colors::paper.resolve(appearance);
        for (const auto& entry : cases) {
            SCOPED_TRACE(testing::Message()
                         << entry.name << (appearance == Appearance::Kind::dark ? " dark" : " light"));
            PillButton plain(QStringLiteral("Sign in"), entry.kind);
            // The reference is the enabled, unhovered pill at full opacity on a transparent image,
            // so each pixel still carries its own alpha and can be faded afterwards.
            const QImage whole = test::render(plain);
            PillButton dimmed(QStringLiteral("Sign in"), entry.kind);
            dimmed.setEnabled(entry.enabled);
            if (entry.hover) {
                QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
                QCoreApplication::sendEvent(&dimmed, &enter);
            }
            const qreal opacity = dimmed.style().opacity(dimmed.state());
            // At an opacity of 1 the comparison would pass without any fading having been tested.
            ASSERT_LT(opacity, 1);
            const QImage drawn = test::render(dimmed, paper);
            // Both images are read with the same coordinates below, so a difference in size has to
            // stop the test here.
            ASSERT_EQ(drawn.size(), whole.size());
            // The reference, drawn on a transparent image, rounds its label's edges apart from the
            // dimmed one, by a few steps at most.
            int wrong = 0;
            for (int y = 0; y < whole.height(); ++y) {
                for (int x = 0; x < whole.width(); ++x) {
                    QColor expected = QColor::fromRgba(whole.pixel(x, y));
                    // Only the alpha is scaled, because the pixel's colour is not premultiplied.
                    // An opaque channel of 0 at opacity 0.4 over a paper channel of 255 comes to
                    // 153; a fully transparent pixel comes to the paper itself.
                    expected.setAlphaF(expected.alphaF() * opacity);
                    if (!test::near(QColor::fromRgba(drawn.pixel(x, y)), test::over(expected, paper), 4))
                        ++wrong;
                }
            }
            // Counting first gives one failure per case instead of one for each differing pixel.
            EXPECT_EQ(wrong, 0) << "pixels unlike the whole button faded";
        }
    }
}

TEST(PillStyleTest, theFillFollowsKindHoverAndAppearance)
{
    // Near the left end and halfway down the 30-point height, in the fill and clear of the label.
    const QPoint sample(6, 15);
    for (const auto kind : {Appearance::Kind::light, Appearance::Kind::dark}) {
        SCOPED_TRACE(int(kind));
        test::HeldAppearance held(kind);
        PillButton primary(QStringLiteral("Sign in…"), Kind::primary);
        PillButton secondary(QStringLiteral("Cancel"), Kind::secondary);
        // Translucent fills are checked as they look over the window colour.
        const QColor window = Colors::paper.resolve(kind);
        auto drawn = [&](QWidget& button) {
            return test::pixel(test::render(button, window), sample.x(), sample.y());
        };
        EXPECT_TRUE(test::near(drawn(primary), Colors::ink.resolve(kind)));
        EXPECT_TRUE(test::near(drawn(secondary), test::over(Colors::wash.resolve(kind), window)));
        // The resting fill is checked before this event, because the hover stays in the button
        // until a leave event clears it.
        QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
        QCoreApplication::sendEvent(&secondary, &enter);
        EXPECT_TRUE(test::near(drawn(secondary), test::over(Colors::washHover.resolve(kind), window)));
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(&secondary, &leave);
        EXPECT_FALSE(secondary.state().hover);
    }
}

TEST(PillButtonTest, pressingScalesTo96PercentAndReleasingBackOverTheAnimation)
{
    PillButton button(QStringLiteral("Connect"), Kind::primary);
    // No layout sizes this button, and the centre taken next depends on its size.
    button.resize(button.sizeHint());
    const QPoint centre = button.rect().center();

    QTest::mousePress(&button, Qt::LeftButton, {}, centre);
    EXPECT_LT(button.state().scale, 1.0001);
    // The exact comparison relies on the animation finishing on its end value. waitFor keeps the
    // event loop turning, without which the scale would not move.
    ASSERT_TRUE(test::waitFor([&] { return button.state().scale == 0.96; }, 2000));
    QTest::mouseRelease(&button, Qt::LeftButton, {}, centre);
    ASSERT_TRUE(test::waitFor([&] { return button.state().scale == 1; }, 2000));
}

// The ends of a capsule 30 high are half circles of radius 15. The point (1, 1) is about 20 away
// from the centre at (15, 15) and misses, while (2, 15) is 13 away and hits, although both are
// close to the widget's edge.
TEST(PillButtonTest, onlyTheCapsuleIsTheHitArea)
{
    PillButton button(QStringLiteral("Connect"), Kind::secondary);
    button.resize(button.sizeHint());
    QSignalSpy clicked(&button, &QAbstractButton::clicked);
    // A null point would mean the centre to QTest: the corners are one pixel in.
    QTest::mouseClick(&button, Qt::LeftButton, {}, QPoint(1, 1));
    QTest::mouseClick(&button, Qt::LeftButton, {}, QPoint(button.width() - 2, button.height() - 2));
    EXPECT_EQ(clicked.count(), 0);
    QTest::mouseClick(&button, Qt::LeftButton, {}, button.rect().center());
    QTest::mouseClick(&button, Qt::LeftButton, {}, QPoint(2, button.height() / 2));
    EXPECT_EQ(clicked.count(), 2);
}

TEST(PillButtonTest, tabReachesItSpacePressesItAndAFocusRingShows)
{
    QWidget window;
    auto* first = new PillButton(QStringLiteral("Cancel"), Kind::secondary, &window);
    auto* second = new PillButton(QStringLiteral("Connect"), Kind::primary, &window);
    // The first pill stays at the top and is 30 high, so a second one at 40 does not overlap it.
    second->move(0, 40);
    window.show();
    // A widget has the focus only while its window is active, so every focus check below depends
    // on this wait.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    // The reason matters as much as the focus: the same call with ActiveWindowFocusReason at the
    // end of this test shows no ring.
    first->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(first->hasFocus());
    // With no tab order set, Tab follows the order in which the children were created.
    QTest::keyClick(first, Qt::Key_Tab);
    ASSERT_TRUE(second->hasFocus());

    QSignalSpy clicked(second, &QAbstractButton::clicked);
    QTest::keyClick(second, Qt::Key_Space);
    EXPECT_EQ(clicked.count(), 1);

    // The ring is drawn in the accent colour along the capsule's edge.
    EXPECT_TRUE(second->state().focused);
    const QImage image = second->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    const QColor edge = test::pixel(image, image.width() / 2, 0);
    EXPECT_TRUE(test::near(edge, Colors::accent.current(), 40)) << edge.name().toStdString();

    // A mouse click does not take the focus away from where it is.
    first->setFocus(Qt::TabFocusReason);
    QTest::mouseClick(second, Qt::LeftButton, {}, second->rect().center());
    EXPECT_TRUE(first->hasFocus());

    // Focus that an opening window hands its first button shows no ring; only the keyboard's does.
    second->setFocus(Qt::ActiveWindowFocusReason);
    ASSERT_TRUE(second->hasFocus());
    EXPECT_FALSE(second->state().focused);
}

} // namespace
} // namespace tarvelock
