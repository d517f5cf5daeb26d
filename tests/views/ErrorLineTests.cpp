/*
 * Tests a line with an icon and a wrapping error text, in its layout and its colour. The layout
 * tests put the line in a real window of fixed width, because its height depends on the width it
 * gets, and wait for the event loop to apply the layout before measuring. Positions and colours
 * are then checked on rendered pixels as well as on the child widgets, so text drawn at the wrong
 * height inside a well-placed label is noticed.
 */
#include "tests/views/ViewTestSupport.h"

#include "TarvelockApp/Style/Colors.h"
#include "TarvelockApp/Views/ErrorLine.h"

#include <QLabel>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace tarvelock {
namespace {

TEST(ErrorLineTest, aLongTextWrapsAndTheLineGrowsToShowAllOfIt)
{
    const QString text =
        QStringLiteral("Cannot reach the Panel. Check your internet connection and try again.");
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* line = new ErrorLine(QStringLiteral("Short"), &window);
    layout->addWidget(line);
    layout->addStretch();
    window.setFixedWidth(200);
    // Measured while the text is one short word, this is the height of a single line that the
    // longer text is compared with.
    const int oneLine = line->heightForWidth(200);

    line->setText(text);
    EXPECT_EQ(line->text(), text);
    EXPECT_GE(line->heightForWidth(200), 2 * oneLine);
    // Squeezed into a short window, the line keeps the height its text needs.
    window.resize(200, 20);
    window.show();
    // The window asks for a height of 20, less than the text needs, so the layout has to enlarge
    // both the window and the line. This happens through events, hence the wait.
    ASSERT_TRUE(test::waitFor([&] { return line->height() >= line->heightForWidth(200); }, 2000));
    EXPECT_GE(line->height(), line->heightForWidth(200));
    EXPECT_GE(window.height(), line->heightForWidth(200));
}

TEST(ErrorLineTest, theIconSharesItsTopWithTheFirstLineOfText)
{
    // A line given more height than its text needs keeps the text at the top, beside the icon.
    const struct {
        const char* text;
        int width;
    } cases[] = {
        {"Down.", 384},
        {"The Panel could not be reached. Check the connection.", 384},
        {"The Panel could not be reached. Check the connection.", 588},
        {"The network extension could not be installed: the system refused it because it was not "
         "signed by a developer it trusts, and nothing was changed.",
         384},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(testing::Message() << entry.text << " at " << entry.width);
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        auto* line = new ErrorLine(QString::fromUtf8(entry.text), &window);
        layout->addWidget(line);
        layout->addStretch();
        window.setFixedWidth(entry.width);
        window.show();
        ASSERT_TRUE(test::waitFor([&] { return line->width() == entry.width; }, 2000));
        // The icon has no type of its own to search for here, so it is found as the child that is
        // not a label. With several such children the last one would win.
        QWidget* icon = nullptr;
        for (auto* child : line->findChildren<QWidget*>())
            if (!qobject_cast<QLabel*>(child))
                icon = child;
        ASSERT_NE(icon, nullptr);
        auto* label = line->findChild<QLabel*>();
        ASSERT_NE(label, nullptr);

        const QImage image = test::render(*line);
        // Widgets measure in logical pixels and the image in device pixels. At a ratio of 2, a
        // label at x = 20 starts at column 40 of the image.
        const qreal ratio = image.devicePixelRatio();
        const QRect iconInk = test::inkBounds(image, QRect(QPoint(0, 0), icon->size() * ratio));
        // The search covers the full height of the line, not just the label's, so text that has
        // slipped down is still found and fails the checks on its top.
        const QRect textInk = test::inkBounds(
            image, QRect(QPoint(int(label->x() * ratio), 0), QSize(label->width(), line->height()) * ratio));
        ASSERT_FALSE(iconInk.isEmpty());
        ASSERT_FALSE(textInk.isEmpty());
        EXPECT_EQ(icon->y(), label->y());
        // The text's first line starts within the icon's height.
        EXPECT_GE(textInk.top(), int(icon->y() * ratio));
        // Equal widget tops are not enough, since a label taller than its text could centre it.
        // The first inked row has to lie above the last inked row of the icon.
        EXPECT_LT(textInk.top(), iconInk.bottom());
        EXPECT_EQ(line->height(), line->heightForWidth(entry.width)) << "as high as its text";
    }
}

TEST(ErrorLineTest, isDrawnInSignalRedForTheAppearance)
{
    // The same line is kept for both appearances, so its label and icon have to pick up the new
    // red after they were created.
    ErrorLine line(QStringLiteral("The sign-in was denied in the browser."));
    for (const auto kind : {Appearance::Kind::light, Appearance::Kind::dark}) {
        SCOPED_TRACE(int(kind));
        test::HeldAppearance held(kind);
        auto* label = line.findChild<QLabel*>();
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->palette().color(QPalette::WindowText), Colors::signalRed.resolve(kind));
        // The icon sits at the leading edge, in the same red.
        line.adjustSize();
        const QImage image = test::render(line);
        bool red = false;
        // Looks for one matching pixel in the top left 16 by 16, or less if the line is not that
        // high. The tolerance of 30 allows for softened edges of the icon.
        for (int x = 0; x < 16 && !red; ++x)
            for (int y = 0; y < std::min(16, image.height()) && !red; ++y)
                red = test::near(test::pixel(image, x, y), Colors::signalRed.resolve(kind), 30);
        EXPECT_TRUE(red);
    }
}

} // namespace
} // namespace tarvelock
