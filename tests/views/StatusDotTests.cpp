#include "tests/views/ViewTestSupport.h"

#include "TarvelockApp/Style/StatusDot.h"
#include "TarvelockApp/Views/DeviceRow.h"
#include "TarvelockApp/Views/SkeletonRows.h"

#include <QPainter>

#include <functional>
#include <vector>

#include <gtest/gtest.h>

namespace tarvelock {
namespace {

constexpr int zoom = 10;

// The dot drawn ten times larger, so that its ring and centre are whole pixels apart.
QImage drawDot(const QColor& color, bool hollow)
{
    QImage image(int(StatusDot::diameter) * zoom, int(StatusDot::diameter) * zoom, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.scale(zoom, zoom);
    StatusDot::paint(painter, QPointF(0, 0), color, hollow);
    return image;
}

TEST(StatusDotTest, aHollowDotIsARingInsideTheCircleWithAClearCentre)
{
    const QColor green(0x3B, 0x75, 0x31);
    const QImage ring = drawDot(green, true);
    const int middle = ring.width() / 2;
    EXPECT_EQ(test::pixel(ring, middle, middle).alpha(), 0);
    // 1.5 points wide from the edge inwards: 0.75 points in is the middle of the stroke.
    EXPECT_TRUE(test::near(test::pixel(ring, middle, int(0.75 * zoom)), green));
    EXPECT_TRUE(test::near(test::pixel(ring, int(0.75 * zoom), middle), green));
    EXPECT_EQ(test::pixel(ring, middle, int(2.5 * zoom)).alpha(), 0);
    // Nothing is drawn outside the 7-point circle.
    EXPECT_EQ(test::pixel(ring, 1, 1).alpha(), 0);
}

TEST(StatusDotTest, aFilledDotIsASolidDisc)
{
    const QColor muted(0x5B, 0x5B, 0x5B);
    const QImage disc = drawDot(muted, false);
    const int middle = disc.width() / 2;
    for (const int y : {int(0.75 * zoom), int(2.5 * zoom), middle})
        EXPECT_TRUE(test::near(test::pixel(disc, middle, y), muted)) << y;
    EXPECT_EQ(test::pixel(disc, 1, 1).alpha(), 0);
}

TEST(StatusDotTest, dotsLandOnWholeDevicePixelsWhereverTheirRowPutsThem)
{
    // At one and at two device pixels per point, a dot is exactly 7 points of whole pixels: a
    // dot between pixels would spread over one more row or column of faint ones.
    const QColor green(0x3B, 0x75, 0x31);
    Device device;
    device.name = "nas";
    device.address = "100.64.0.2";
    device.online = true;
    const QRectF deviceRow(0, 0, 400, DeviceRow::height());
    SkeletonRows placeholders;
    placeholders.resize(400, placeholders.sizeHint().height());

    struct Case {
        const char* name;
        QSizeF canvas;
        std::function<void(QPainter&)> draw;
        // Where the dot's corner is asked to be, in points.
        QPointF origin;
    };
    std::vector<Case> cases;
    for (const QPointF origin : {QPointF(0, 0), QPointF(3, 2.5), QPointF(0.25, 3.75)})
        for (const bool hollow : {false, true})
            cases.push_back({hollow ? "ring" : "disc", QSizeF(20, 20),
                             [=](QPainter& painter) { StatusDot::paint(painter, origin, green, hollow); },
                             origin});
    cases.push_back({"Device row", deviceRow.size(),
                     [&](QPainter& painter) { DeviceRow::paint(painter, deviceRow, device, true, false); },
                     DeviceRow::layout(deviceRow, device).dot.topLeft()});
    for (const auto& row : SkeletonRows::rows(400))
        cases.push_back(
            {"placeholder row", QSizeF(placeholders.size()),
             [&](QPainter& painter) { placeholders.render(&painter, {}, {}, QWidget::DrawChildren); },
             row.dot.topLeft()});

    for (const int ratio : {1, 2}) {
        for (const auto& entry : cases) {
            SCOPED_TRACE(testing::Message() << entry.name << " at " << entry.origin.x() << ", "
                                            << entry.origin.y() << " on " << ratio << "x");
            QImage image((entry.canvas * ratio).toSize(), QImage::Format_ARGB32);
            image.setDevicePixelRatio(ratio);
            image.fill(Qt::transparent);
            {
                QPainter painter(&image);
                entry.draw(painter);
            }
            const QPoint corner((entry.origin * ratio).toPoint());
            const int side = int(StatusDot::diameter) * ratio;
            // Only the dot: the rest of a row starts further right.
            const QRect around(corner - QPoint(ratio, ratio), QSize(side + 2 * ratio, side + 2 * ratio));
            const QRect ink = test::inkBounds(image, around);
            EXPECT_EQ(ink.size(), QSize(side, side));
            EXPECT_LE((ink.topLeft() - entry.origin * ratio).manhattanLength(), ratio);
        }
    }
}

TEST(StatusDotTest, theWidgetIsSevenPointsAndDrawsItsColourForTheAppearance)
{
    StatusDot dot;
    dot.setColor(Colors::signalGreen);
    dot.setHollow(false);
    EXPECT_EQ(dot.size(), QSize(7, 7));
    test::HeldAppearance dark(Appearance::Kind::dark);
    const QImage image = test::render(dot);
    EXPECT_TRUE(test::near(test::pixel(image, 3, 3), QColor(0x8C, 0xCB, 0x7E)));
}

} // namespace
} // namespace tarvelock
