#include "tests/views/ViewTestSupport.h"

#include "TarvelockApp/Views/SectionLabel.h"

#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace tarvelock {
namespace {

TEST(SectionLabelTest, theViewAfterItSitsTenPointsCloserWhileTheLabelKeepsItsHeight)
{
    QWidget panel;
    auto* layout = new QVBoxLayout(&panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(18);
    auto* label = new SectionLabel(QStringLiteral("Devices"), QStringLiteral("4 online"), &panel);
    label->addTo(*layout);
    auto* rows = new QWidget(&panel);
    rows->setFixedHeight(40);
    layout->addWidget(rows);
    layout->addStretch();
    panel.resize(300, 200);
    layout->activate();

    EXPECT_EQ(label->geometry().top(), 0);
    EXPECT_EQ(label->height(), label->sizeHint().height());
    EXPECT_GT(label->height(), SectionLabel::bottomOverlap);
    EXPECT_EQ(rows->geometry().top(), label->height() - SectionLabel::bottomOverlap + 18);
    EXPECT_EQ(panel.sizeHint().height(), label->height() - SectionLabel::bottomOverlap + 18 + 40);
}

TEST(SectionLabelTest, aLabelAddedToALayoutBecomesAChildOfItsWidget)
{
    QWidget panel;
    auto* outer = new QVBoxLayout(&panel);
    auto* direct = new SectionLabel(QStringLiteral("Devices"), std::nullopt);
    direct->addTo(*outer);
    // A nested layout gets its widget only when it is added.
    auto* inner = new QVBoxLayout;
    auto* nested = new SectionLabel(QStringLiteral("Services"), std::nullopt);
    nested->addTo(*inner);
    outer->addLayout(inner);
    EXPECT_EQ(direct->parentWidget(), &panel);
    EXPECT_EQ(nested->parentWidget(), &panel);
    panel.show();
    EXPECT_TRUE(direct->isVisible());
    EXPECT_TRUE(nested->isVisible());
}

TEST(SectionLabelTest, anEmptyDetailIsStillShownAndOnlyAnAbsentOneIsLeftOut)
{
    SectionLabel withEmpty(QStringLiteral("Services"), QString());
    SectionLabel without(QStringLiteral("Services"), std::nullopt);
    EXPECT_TRUE(withEmpty.detail().has_value());
    EXPECT_GT(withEmpty.sizeHint().width(), without.sizeHint().width());
    withEmpty.setDetail(std::nullopt);
    EXPECT_EQ(withEmpty.sizeHint(), without.sizeHint());
}

TEST(SectionLabelTest, theDetailSitsAtTheTrailingEdge)
{
    SectionLabel label(QStringLiteral("Devices"), QStringLiteral("12"));
    label.resize(300, label.sizeHint().height());
    const QImage image = test::render(label);
    auto inked = [&](int from, int to) {
        for (int x = from; x < to; ++x)
            for (int y = 0; y < image.height(); ++y)
                if (test::pixel(image, x, y).alpha() > 64)
                    return true;
        return false;
    };
    EXPECT_TRUE(inked(0, 20));
    EXPECT_FALSE(inked(120, 270));
    EXPECT_TRUE(inked(280, 300));
}

} // namespace
} // namespace tarvelock
