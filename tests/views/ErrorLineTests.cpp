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
    const int oneLine = line->heightForWidth(200);

    line->setText(text);
    EXPECT_EQ(line->text(), text);
    EXPECT_GE(line->heightForWidth(200), 2 * oneLine);
    // Squeezed into a short window, the line keeps the height its text needs.
    window.resize(200, 20);
    window.show();
    ASSERT_TRUE(test::waitFor([&] { return line->height() >= line->heightForWidth(200); }, 2000));
    EXPECT_GE(line->height(), line->heightForWidth(200));
    EXPECT_GE(window.height(), line->heightForWidth(200));
}

TEST(ErrorLineTest, isDrawnInSignalRedForTheAppearance)
{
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
        for (int x = 0; x < 16 && !red; ++x)
            for (int y = 0; y < std::min(16, image.height()) && !red; ++y)
                red = test::near(test::pixel(image, x, y), Colors::signalRed.resolve(kind), 30);
        EXPECT_TRUE(red);
    }
}

} // namespace
} // namespace tarvelock
