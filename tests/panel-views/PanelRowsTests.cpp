#include "tests/panel-views/PanelFixture.h"

#include "TarvelockApp/Style/Colors.h"
#include "TarvelockApp/Style/Fonts.h"
#include "TarvelockApp/Style/StyleAppearance.h"
#include "TarvelockApp/Views/DeviceListModel.h"
#include "TarvelockApp/Views/DeviceRow.h"
#include "TarvelockApp/Views/PanelBody.h"
#include "TarvelockApp/Views/RowListModel.h"
#include "TarvelockApp/Views/RowListView.h"
#include "TarvelockApp/Views/ServiceRow.h"

#include <QAccessible>
#include <QPainter>
#include <QTest>
#include <QToolTip>

#include <gmock/gmock.h>

namespace tarvelock::test {
namespace {

using testing::ElementsAre;

constexpr int rowWidth = 588;

// One row painted on the panel's paper.
QImage paintDevice(const Device& device, bool first, bool hover = false)
{
    QImage image(rowWidth, DeviceRow::height(), QImage::Format_ARGB32);
    image.fill(Colors::paper.current());
    QPainter painter(&image);
    DeviceRow::paint(painter, QRectF(image.rect()), device, first, hover);
    return image;
}

// Counts the paints of a widget.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget* widget) { widget->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
    int paints = 0;
};

TEST(DeviceRowLook, ConnectionTextAndDotByOnlineAndConnection)
{
    struct Row {
        bool online;
        std::optional<Connection> connection;
        QString text;
        AdaptiveColor color;
        AdaptiveColor dot;
    };
    const Row rows[] = {
        {false, std::nullopt, QStringLiteral("Offline"), Colors::muted, Colors::muted},
        {false, Connection::direct, QStringLiteral("Offline"), Colors::muted, Colors::muted},
        {true, std::nullopt, QStringLiteral("Online"), Colors::muted, Colors::signalGreen},
        {true, Connection::direct, QStringLiteral("Direct"), Colors::signalGreen, Colors::signalGreen},
        {true, Connection::relayed, QStringLiteral("Relayed"), Colors::signalAmber, Colors::signalGreen},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.text.toStdString());
        const Device device = sampleDevice("studio", row.online, row.connection);
        const auto connection = DeviceRow::connectionText(device);
        EXPECT_EQ(connection.text, row.text);
        EXPECT_EQ(connection.color.light(), row.color.light());
        // A filled dot has its colour at its centre; a hollow one shows the paper there.
        const auto parts = DeviceRow::layout(QRectF(0, 0, rowWidth, DeviceRow::height()), device);
        const QImage image = paintDevice(device, true);
        const QPoint centre = parts.dot.center().toPoint();
        EXPECT_EQ(image.pixelColor(centre).rgb(),
                  (row.online ? row.dot.current() : Colors::paper.current()).rgb());
        EXPECT_EQ(DeviceRow::accessibleText(device),
                  QStringLiteral("studio, ") + row.text + QStringLiteral(", 100.64.0.2"));
    }
}

TEST(DeviceRowLook, AddressBoxDividerAndPadding)
{
    const QRectF row(0, 0, rowWidth, DeviceRow::height());
    const auto shortAddress = DeviceRow::layout(row, sampleDevice("a", true, std::nullopt, "1.2.3.4"));
    const auto longAddress =
        DeviceRow::layout(row, sampleDevice("a", true, std::nullopt, "fd7a:115c:a1e0::1234:5678"));
    // Addresses line up on their right end, 6 in from the row's edge, in a box at least 96 wide.
    EXPECT_EQ(shortAddress.address.width(), 96);
    EXPECT_GT(longAddress.address.width(), 96);
    EXPECT_EQ(shortAddress.address.right(), rowWidth - 6);
    EXPECT_EQ(longAddress.address.right(), rowWidth - 6);
    EXPECT_EQ(shortAddress.dot.left(), 6);
    EXPECT_EQ(shortAddress.connection.right(), shortAddress.address.left() - 10);
    EXPECT_EQ(shortAddress.name.top(), 8);
    EXPECT_EQ(shortAddress.name.bottom(), DeviceRow::height() - 8);

    // A long name is cut at the end and keeps 10 + 8 + 10 from the connection text.
    const auto longName = DeviceRow::layout(row, sampleDevice(std::string(200, 'n')));
    EXPECT_EQ(longName.name.right(), longName.connection.left() - 28);

    // Only rows after the first have the divider, inset 6 from both ends.
    const Device device = sampleDevice("studio");
    const QImage first = paintDevice(device, true);
    const QImage later = paintDevice(device, false);
    const QRgb paper = Colors::paper.current().rgb();
    EXPECT_EQ(first.pixelColor(rowWidth / 2, 0).rgb(), paper);
    EXPECT_NE(later.pixelColor(rowWidth / 2, 0).rgb(), paper);
    EXPECT_EQ(later.pixelColor(3, 0).rgb(), paper);
    EXPECT_EQ(later.pixelColor(rowWidth - 3, 0).rgb(), paper);
    // The hover wash fills the row, within its rounded corners.
    const QImage hovered = paintDevice(device, true, true);
    EXPECT_NE(hovered.pixelColor(rowWidth / 2, 2).rgb(), paper);
    EXPECT_EQ(hovered.pixelColor(0, 0).rgb(), paper);
}

// Names in every script the system has faces for are drawn, with the text face first: two
// different names of one script never come out as the same row of boxes.
TEST(DeviceRowLook, NamesInOtherScriptsAreDrawn)
{
    struct Row {
        const char* script;
        const char* one;
        const char* other;
    };
    const Row rows[] = {
        {"Hebrew", "שלום", "תודה"},
        {"Japanese", "こんにちは", "さようなら"},
        {"emoji", "😀🚀", "🐱🌍"},
    };
    const QRectF area(0, 0, rowWidth, DeviceRow::height());
    for (const auto& row : rows) {
        SCOPED_TRACE(row.script);
        const Device one = sampleDevice(row.one);
        const Device other = sampleDevice(row.other);
        const QRect name = DeviceRow::layout(area, one).name.toAlignedRect();
        ASSERT_GT(name.width(), 0);
        const QImage drawn = paintDevice(one, true);
        EXPECT_NE(drawn.copy(name), paintDevice(other, true).copy(name));
        if (const QString folder = qEnvironmentVariable("TARVELOCK_PANEL_PNG"); !folder.isEmpty())
            drawn.save(folder + QStringLiteral("/row-") + QString::fromLatin1(row.script) +
                       QStringLiteral(".png"));
    }
}

// A name in a right-to-left script reads right to left in its row: the Latin word that ends it
// stands at its left, as a reader of Hebrew expects.
TEST(DeviceRowLook, RightToLeftNamesReadRightToLeft)
{
    const QString name = QStringLiteral("שרת בית c9");
    const Device device = sampleDevice(name.toStdString());
    const QRectF box = DeviceRow::layout(QRectF(0, 0, rowWidth, DeviceRow::height()), device).name;
    // The same characters in the order the eye meets them from the left, held in that order.
    const QString visual = QChar(0x202D) + QStringLiteral("c9 תיב תרש") + QChar(0x202C);
    QImage expected(rowWidth, DeviceRow::height(), QImage::Format_ARGB32);
    expected.fill(Colors::paper.current());
    {
        QPainter painter(&expected);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setFont(textFont(13, QFont::Normal));
        painter.setPen(Colors::ink.current());
        painter.drawText(box, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, visual);
    }
    // The list's painter has the direction of its widget, left to right.
    QImage drawn(rowWidth, DeviceRow::height(), QImage::Format_ARGB32);
    drawn.fill(Colors::paper.current());
    {
        QPainter painter(&drawn);
        painter.setLayoutDirection(Qt::LeftToRight);
        DeviceRow::paint(painter, QRectF(drawn.rect()), device, true, false);
    }
    // Where the words stand decides it; a pixel here and there of shaping may differ.
    const QRect area = box.toAlignedRect();
    const QColor paper = Colors::paper.current();
    int ink = 0;
    int differing = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor want = expected.pixelColor(x, y);
            const QColor got = drawn.pixelColor(x, y);
            ink += std::abs(want.red() - paper.red()) > 60;
            differing += std::abs(want.red() - got.red()) > 60;
        }
    ASSERT_GT(ink, 50);
    EXPECT_LT(differing, ink / 10);
}

TEST(ServiceRowLook, LinkFormAndPlainForm)
{
    const Service linked = sampleService("grafana", "https://grafana.example:3000/d");
    EXPECT_EQ(ServiceRow::linkText(linked), QStringLiteral("https://grafana.example:3000/d"));
    EXPECT_EQ(ServiceRow::toolTip(linked), QStringLiteral("Open https://grafana.example:3000/d"));
    const auto parts = ServiceRow::layout(QRectF(0, 0, rowWidth, 32), linked);
    ASSERT_TRUE(parts.link);
    EXPECT_EQ(parts.icon.left(), parts.linkText.right() + 6);

    const Service plain = sampleService("printer");
    EXPECT_EQ(ServiceRow::toolTip(plain), QString());
    EXPECT_FALSE(ServiceRow::layout(QRectF(0, 0, rowWidth, 32), plain).link);
    // A long name keeps its distance from the address, which stays 6 in from the edge.
    Service wordy = plain;
    wordy.name = std::string(200, 'w');
    const auto long_ = ServiceRow::layout(QRectF(0, 0, rowWidth, 32), wordy);
    EXPECT_EQ(long_.address.right(), rowWidth - 6);
    EXPECT_LE(long_.name.right(), long_.address.left() - 20);
}

using PanelRows = PanelFixture;

// The lists keep the status's order and their rows are painted, not widgets.
TEST_F(PanelRows, ListsKeepTheOrderAndPaintTheirRows)
{
    signIn(VPNStatus::connected);
    makePanel();
    auto status = sampleStatus();
    status.devices = {sampleDevice("zulu"), sampleDevice("alpha"), sampleDevice("zulu"),
                      sampleDevice("mike")};
    for (int index = 0; index < 1000; ++index)
        status.devices.push_back(sampleDevice("bulk-" + std::to_string(index)));
    ASSERT_TRUE(harness->giveStatus(status));
    auto& devices = panel->body().devices();
    ASSERT_EQ(devices.model()->rowCount(), 1004);
    QStringList names;
    for (int row = 0; row < 4; ++row)
        names.append(devices.model()->index(row, 0).data().toString());
    EXPECT_THAT(names, ElementsAre(u"zulu", u"alpha", u"zulu", u"mike"));
    EXPECT_LT(devices.findChildren<QWidget*>().size(), 10);
    settle();
    EXPECT_LT(devices.shownRowCount(), 30);
}

// A click on a Device row copies its address and nothing else; the row tells what it does.
TEST_F(PanelRows, DeviceRowClickCopiesTheAddress)
{
    signIn(VPNStatus::connected);
    makePanel();
    ASSERT_TRUE(harness->giveStatus(sampleStatus()));
    auto& devices = panel->body().devices();
    const QModelIndex phone = devices.model()->index(1, 0);
    QTest::mouseClick(devices.viewport(), Qt::LeftButton, {}, devices.visualRect(phone).center());
    EXPECT_THAT(harness->pasteboard->copies, ElementsAre(u"100.64.0.13"));
    EXPECT_EQ(phone.data(Qt::ToolTipRole).toString(), QStringLiteral("Click to copy phone's address"));

    // Assistive technology reads each row as one element.
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(&devices);
    ASSERT_NE(list, nullptr);
    QStringList read;
    for (int child = 0; child < list->childCount(); ++child)
        read.append(list->child(child)->text(QAccessible::Name));
    EXPECT_TRUE(read.contains(QStringLiteral("phone, Relayed, 100.64.0.13")))
        << read.join(u'|').toStdString();
}

// Only a Service's link label opens its link, which goes to its DNS name over http.
TEST_F(PanelRows, ServiceLinkOpensTheDnsName)
{
    signIn(VPNStatus::connected);
    makePanel();
    ASSERT_TRUE(harness->giveStatus(sampleStatus()));
    auto& services = panel->body().services();
    const QRect linkedRow = services.visualRect(services.model()->index(0, 0));
    const QRect plainRow = services.visualRect(services.model()->index(1, 0));
    QTest::mouseClick(services.viewport(), Qt::LeftButton, {},
                      QPoint(linkedRow.right() - 20, linkedRow.center().y()));
    QTest::mouseClick(services.viewport(), Qt::LeftButton, {}, plainRow.center());
    EXPECT_TRUE(harness->opener->opened.isEmpty());
    QTest::mouseClick(services.viewport(), Qt::LeftButton, {},
                      QPoint(linkedRow.left() + 30, linkedRow.center().y()));
    EXPECT_THAT(harness->opener->opened, ElementsAre(QUrl(QStringLiteral("http://grafana.ada.example.net"))));
    EXPECT_TRUE(harness->pasteboard->copies.isEmpty());
}

// A name cut short can be read whole in the row's tooltip; a name that fits needs none.
TEST_F(PanelRows, CutNamesHaveTheWholeNameAsTooltip)
{
    signIn(VPNStatus::connected);
    makePanel();
    auto status = sampleStatus();
    const std::string longName =
        "the-printer-on-the-third-floor-by-the-window-" + std::string(60, 'x') + "-end";
    status.services.push_back(sampleService(longName));
    status.devices.push_back(sampleDevice(longName));
    ASSERT_TRUE(harness->giveStatus(status));
    settle();
    const auto tipAt = [](RowListView& list, int row) {
        QToolTip::hideText();
        EXPECT_TRUE(waitUntil([] { return !QToolTip::isVisible(); }));
        const QPoint at = list.visualRect(list.model()->index(row, 0)).center() - QPoint(200, 0);
        QHelpEvent help(QEvent::ToolTip, at, list.viewport()->mapToGlobal(at));
        QCoreApplication::sendEvent(list.viewport(), &help);
        return QToolTip::isVisible() ? QToolTip::text() : QString();
    };
    auto& services = panel->body().services();
    EXPECT_EQ(tipAt(services, 2), QString::fromStdString(longName));
    EXPECT_EQ(tipAt(services, 1), QString());
    auto& devices = panel->body().devices();
    EXPECT_TRUE(tipAt(devices, 3).contains(QString::fromStdString(longName)));
    QToolTip::hideText();
}

// The hovered row keeps its wash by its element's identity when an update moves it.
TEST_F(PanelRows, HoverFollowsTheIdentityAcrossAReorder)
{
    signIn(VPNStatus::connected);
    makePanel();
    ASSERT_TRUE(harness->giveStatus(sampleStatus()));
    auto& devices = panel->body().devices();
    auto* rows = devices.model();
    QTest::mouseMove(devices.viewport(), devices.visualRect(rows->index(1, 0)).center());
    ASSERT_EQ(devices.hoveredID(), QStringLiteral("phone.ada.example.net"));
    EXPECT_TRUE(devices.isHovered(rows->index(1, 0)));

    auto status = sampleStatus();
    std::swap(status.devices[1], status.devices[2]);
    ASSERT_TRUE(harness->giveStatus(status));
    EXPECT_FALSE(devices.isHovered(rows->index(1, 0)));
    EXPECT_TRUE(devices.isHovered(rows->index(2, 0)));
    EXPECT_EQ(rows->index(2, 0).data().toString(), QStringLiteral("phone"));

    // An update that leaves the Device out ends its hover wash; it comes back with it.
    status.devices.erase(status.devices.begin() + 2);
    ASSERT_TRUE(harness->giveStatus(status));
    for (int row = 0; row < rows->rowCount(); ++row)
        EXPECT_FALSE(devices.isHovered(rows->index(row, 0)));
    ASSERT_TRUE(harness->giveStatus(sampleStatus()));
    EXPECT_TRUE(devices.isHovered(rows->index(1, 0)));
}

// The Device rows as the list shows them, and as each row draws itself afresh on the paper.
struct ShownAndDrawn {
    QImage shown;
    QImage drawn;
};

ShownAndDrawn devicesShownAndDrawn(RowListView& devices, const std::vector<Device>& records)
{
    const QImage shown = devices.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QImage drawn(shown.size(), QImage::Format_RGB32);
    drawn.setDevicePixelRatio(shown.devicePixelRatio());
    drawn.fill(Colors::paper.current());
    QPainter painter(&drawn);
    for (int row = 0; row < devices.model()->rowCount(); ++row) {
        const QModelIndex index = devices.model()->index(row, 0);
        DeviceRow::paint(painter, devices.visualRect(index), records[std::size_t(row)], row == 0,
                         devices.showsWash(index));
    }
    return {shown, drawn};
}

// Rows shown again from the pictures the list keeps look as if drawn afresh, whatever changed
// since they were kept: the row's own look, the pointer's wash, the appearance.
TEST_F(PanelRows, KeptRowPicturesNeverShowAnOldLook)
{
    signIn(VPNStatus::connected);
    makePanel();
    auto status = sampleStatus();
    ASSERT_TRUE(harness->giveStatus(status));
    settle();
    auto& devices = panel->body().devices();
    const auto expectSame = [&](const char* step) {
        SCOPED_TRACE(step);
        settle();
        const auto [shown, drawn] = devicesShownAndDrawn(devices, status.devices);
        EXPECT_EQ(shown, drawn);
    };
    expectSame("as first shown");
    EXPECT_EQ(devices.pictureCount(), 3);

    // The same element, offline now and at another address.
    status.devices[1].online = false;
    status.devices[1].connection = std::nullopt;
    status.devices[1].address = "100.64.0.99";
    ASSERT_TRUE(harness->giveStatus(status));
    expectSame("a row's look changed");

    QTest::mouseMove(devices.viewport(), devices.visualRect(devices.model()->index(2, 0)).center());
    ASSERT_TRUE(devices.showsWash(devices.model()->index(2, 0)));
    expectSame("hovered");

    // The first row draws no rule above it: moved to the top, a row is drawn as the first.
    std::swap(status.devices[0], status.devices[1]);
    ASSERT_TRUE(harness->giveStatus(status));
    expectSame("reordered");

    StyleAppearance::shared().hold(Appearance::Kind::dark);
    expectSame("dark");
    StyleAppearance::shared().hold(std::nullopt);
    expectSame("light again");

    panel->hide();
    EXPECT_EQ(devices.pictureCount(), 0);
}

// A status equal to the one shown changes nothing on screen; a changed row is drawn again.
TEST_F(PanelRows, AnEqualStatusPaintsNothing)
{
    signIn(VPNStatus::connected);
    makePanel();
    ASSERT_TRUE(harness->giveStatus(sampleStatus()));
    settle();
    PaintCounter devicePaints(panel->body().devices().viewport());
    PaintCounter panelPaints(panel.get());
    ASSERT_TRUE(harness->giveStatus(sampleStatus()));
    settle();
    EXPECT_EQ(devicePaints.paints, 0);
    EXPECT_EQ(panelPaints.paints, 0);

    auto status = sampleStatus();
    status.devices[2].online = true;
    ASSERT_TRUE(harness->giveStatus(status));
    settle();
    EXPECT_GT(devicePaints.paints, 0);
}

} // namespace
} // namespace tarvelock::test
