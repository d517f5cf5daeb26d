#include "tests/panel-views/PanelFixture.h"

#include "TarvelockApp/Style/Colors.h"
#include "TarvelockApp/Style/StyleAppearance.h"
#include "TarvelockApp/Views/DeviceRow.h"
#include "TarvelockApp/Views/FindLine.h"
#include "TarvelockApp/Views/PanelBody.h"
#include "TarvelockApp/Views/RowListModel.h"
#include "TarvelockApp/Views/RowListView.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QMenu>
#include <QScopeGuard>
#include <QScrollBar>
#include <QTest>
#include <QToolTip>

#include <gmock/gmock.h>

namespace tarvelock::test {
namespace {

using testing::ElementsAre;
using testing::ElementsAreArray;

class PanelKeys : public PanelFixture {
protected:
    void SetUp() override
    {
        harness->storeAddress(QStringLiteral("100.64.0.1"));
        signIn(VPNStatus::connected);
        makePanel();
        panel->activateWindow();
    }

    PanelBody& body() const { return panel->body(); }

    void press(int key, Qt::KeyboardModifiers modifiers = {})
    {
        QWidget* target = QApplication::focusWidget();
        QTest::keyClick(target ? target : panel.get(), Qt::Key(key), modifiers);
    }
    void type(const QString& text)
    {
        for (const QChar character : text) {
            QWidget* target = QApplication::focusWidget();
            QTest::keyClick(target ? target : panel.get(), character.toLatin1());
        }
    }

    // "devices 3" for the fourth Device row having the focus; the object name of any other
    // focused widget.
    QString focusStop() const
    {
        QWidget* widget = QApplication::focusWidget();
        if (!widget)
            return QStringLiteral("<none>");
        if (auto* list = qobject_cast<RowListView*>(widget))
            return list->objectName() + QLatin1Char(' ') + QString::number(list->focusedRow().row());
        return widget->objectName();
    }

    // The names the lists show now, Devices then Services.
    QStringList shownNames() const
    {
        QStringList names;
        for (const RowListView* list : {&body().devices(), &body().services()}) {
            if (!list->isVisibleTo(panel.get()))
                continue;
            for (int row = 0; row < list->model()->rowCount(); ++row)
                names.append(
                    list->model()->index(row, 0).data(RowListModel::IDRole).toString().section(u'.', 0, 0));
        }
        return names;
    }

    // The focused row lies inside the body's viewport.
    bool focusedRowInSight() const
    {
        const auto* list = qobject_cast<RowListView*>(QApplication::focusWidget());
        if (!list)
            return false;
        const QRect row = list->visualRect(list->focusedRow());
        const QRect inBody(list->viewport()->mapTo(body().viewport(), row.topLeft()), row.size());
        return body().viewport()->rect().contains(inBody) && list->rect().contains(row);
    }

    static EngineStatus longStatus(int devices)
    {
        auto status = sampleStatus();
        status.devices.clear();
        for (int index = 0; index < devices; ++index)
            status.devices.push_back(sampleDevice("device-" + std::to_string(index)));
        return status;
    }

    // `widget`'s part of the panel as drawn now.
    QImage drawn(QWidget& widget)
    {
        settle();
        return panel->grab().toImage().copy(QRect(widget.mapTo(panel.get(), QPoint(0, 0)), widget.size()));
    }
};

// `top` composed over an opaque `bottom`.
QColor over(const QColor& top, const QColor& bottom)
{
    const qreal alpha = top.alphaF();
    return QColor::fromRgbF(top.redF() * alpha + bottom.redF() * (1 - alpha),
                            top.greenF() * alpha + bottom.greenF() * (1 - alpha),
                            top.blueF() * alpha + bottom.blueF() * (1 - alpha));
}

// Whether some pixel of `area` is within a few steps of `ink`: text is drawn there in it.
bool hasInk(const QImage& image, const QRect& area, const QColor& ink)
{
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            if (std::abs(pixel.red() - ink.red()) + std::abs(pixel.green() - ink.green()) +
                    std::abs(pixel.blue() - ink.blue()) <
                24)
                return true;
        }
    return false;
}

// The share of the accent's blue in the pixels of `image` that lean to blue.
int bluePixels(const QImage& image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            count += pixel.blue() > pixel.red() + 40;
        }
    return count;
}

// Tab goes through the controls in the order they are read, and Shift+Tab back; each stop
// shows the focus ring, and the scroll area is none.
TEST_F(PanelKeys, TabFollowsTheVisualOrderBothWays)
{
    ASSERT_TRUE(harness->giveStatus(sampleStatus()));
    ASSERT_TRUE(harness->needApproval());
    const QStringList order = {QStringLiteral("addressChip"), QStringLiteral("connectSwitch"),
                               QStringLiteral("openConsole"), QStringLiteral("openSystemSettings"),
                               QStringLiteral("devices 0"),   QStringLiteral("settings"),
                               QStringLiteral("signOut"),     QStringLiteral("quit")};
    struct Row {
        const char* name;
        int key;
        Qt::KeyboardModifiers modifiers;
        QStringList stops;
    };
    QStringList backwards = order;
    std::reverse(backwards.begin(), backwards.end());
    const Row rows[] = {{"Tab", Qt::Key_Tab, {}, order},
                        {"Shift+Tab", Qt::Key_Backtab, Qt::ShiftModifier, backwards}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        QWidget* first = find(row.stops.front().section(u' ', 0, 0));
        first->setFocus(row.key == Qt::Key_Tab ? Qt::TabFocusReason : Qt::BacktabFocusReason);
        QStringList reached{focusStop()};
        for (qsizetype step = 1; step < row.stops.size(); ++step) {
            press(row.key, row.modifiers);
            reached.append(focusStop());
        }
        EXPECT_THAT(reached, ElementsAreArray(row.stops));
    }

    // Every stop reached from the keyboard draws the accent ring, which it does not without
    // the focus.
    for (const QString& stop : order) {
        SCOPED_TRACE(stop.toStdString());
        QWidget* widget = find(stop.section(u' ', 0, 0));
        panel->setFocus(Qt::OtherFocusReason);
        const int without = bluePixels(drawn(*widget));
        widget->setFocus(Qt::TabFocusReason);
        EXPECT_GT(bluePixels(drawn(*widget)), without + 20);
    }
    EXPECT_EQ(find(QStringLiteral("scrollArea"))->focusPolicy(), Qt::NoFocus);
}

using PanelKeysSignedOut = PanelFixture;

// Signed out, "Sign in…" comes between the header and the footer.
TEST_F(PanelKeysSignedOut, TabGoesThroughSignIn)
{
    ASSERT_TRUE(harness->start());
    makePanel();
    panel->activateWindow();
    find(QStringLiteral("openConsole"))->setFocus(Qt::TabFocusReason);
    QStringList reached;
    for (int step = 0; step < 4; ++step) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        reached.append(QApplication::focusWidget()->objectName());
    }
    EXPECT_THAT(reached, ElementsAre(u"signIn", u"settings", u"quit", u"openConsole"));
}

// The first Tab from a panel just opened reaches the first control on the screen, and Shift+Tab
// the last, also after the panel changed its form while it lived (a sign-in in the session).
TEST_F(PanelKeysSignedOut, TheFirstTabFromAnOpenedPanelGoesToTheTop)
{
    ASSERT_TRUE(harness->start());
    makePanel();
    struct Row {
        const char* name;
        int key;
        Qt::KeyboardModifiers modifiers;
        const char* signedOut;
        const char* signedIn;
    };
    const Row rows[] = {{"Tab", Qt::Key_Tab, {}, "openConsole", "addressChip"},
                        {"Shift+Tab", Qt::Key_Backtab, Qt::ShiftModifier, "quit", "quit"}};
    panel->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(panel.get()));
    // Each opening gives the focus to the panel itself, as its showing does.
    const auto firstStop = [&](const Row& row) {
        panel->setFocus(Qt::OtherFocusReason);
        EXPECT_EQ(QApplication::focusWidget(), panel.get());
        QTest::keyClick(panel.get(), Qt::Key(row.key), row.modifiers);
        return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(firstStop(row), QLatin1String(row.signedOut));
    }
    AppModel::Sample signedIn;
    signedIn.device = StoredDevice{QStringLiteral("https://stored.panel.test"), QStringLiteral("device-1"),
                                   QStringLiteral("token-1")};
    signedIn.member = sampleMember();
    signedIn.engine = sampleStatus();
    signedIn.address = QStringLiteral("100.64.0.1");
    signedIn.connected = true;
    harness->model().showSample(signedIn);
    settle();
    for (int run = 0; run < 3; ++run)
        for (const auto& row : rows) {
            SCOPED_TRACE(row.name);
            EXPECT_EQ(firstStop(row), QLatin1String(row.signedIn));
        }
}

// From the panel just opened, the arrows go into the lists, to the first row, as Tab would.
TEST_F(PanelKeys, ArrowsFromTheOpenedPanelReachTheFirstRow)
{
    ASSERT_TRUE(harness->giveStatus(sampleStatus()));
    settle();
    ASSERT_TRUE(QTest::qWaitForWindowActive(panel.get()));
    for (const int key : {Qt::Key_Down, Qt::Key_Up}) {
        SCOPED_TRACE(key);
        panel->setFocus(Qt::OtherFocusReason);
        press(key);
        EXPECT_EQ(focusStop(), QStringLiteral("devices 0"));
    }
}

// The arrows, Home, End and the page keys move the focused row through the Devices and then
// the Services, and the row stays in sight with the wash; assistive technology finds it.
TEST_F(PanelKeys, ArrowsHomeEndAndPagesMoveThroughBothLists)
{
    ASSERT_TRUE(harness->giveStatus(longStatus(60)));
    ASSERT_EQ(body().height(), PanelBody::heightLimit);
    const int page = body().viewport()->height() / DeviceRow::height() - 1;
    find(QStringLiteral("devices"))->setFocus(Qt::TabFocusReason);
    struct Row {
        int key;
        QString stop;
    };
    const Row rows[] = {
        {Qt::Key_Down, QStringLiteral("devices 1")},
        {Qt::Key_Up, QStringLiteral("devices 0")},
        {Qt::Key_Up, QStringLiteral("devices 0")},
        {Qt::Key_PageDown, QStringLiteral("devices %1").arg(page)},
        {Qt::Key_PageDown, QStringLiteral("devices %1").arg(2 * page)},
        {Qt::Key_End, QStringLiteral("services 1")},
        {Qt::Key_Up, QStringLiteral("services 0")},
        {Qt::Key_Up, QStringLiteral("devices 59")},
        {Qt::Key_Down, QStringLiteral("services 0")},
        {Qt::Key_PageUp, QStringLiteral("devices %1").arg(60 - page)},
        {Qt::Key_Home, QStringLiteral("devices 0")},
        {Qt::Key_End, QStringLiteral("services 1")},
        {Qt::Key_Down, QStringLiteral("services 1")},
        {Qt::Key_PageDown, QStringLiteral("services 1")},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(QKeySequence(row.key).toString().toStdString() + " to " + row.stop.toStdString());
        press(row.key);
        EXPECT_EQ(focusStop(), row.stop);
        EXPECT_TRUE(focusedRowInSight());
        const auto* list = qobject_cast<RowListView*>(QApplication::focusWidget());
        ASSERT_NE(list, nullptr);
        EXPECT_TRUE(list->showsWash(list->focusedRow()));
        // Assistive technology finds the focused row, named as before.
        QAccessibleInterface* focus =
            QAccessible::queryAccessibleInterface(QApplication::focusWidget())->focusChild();
        ASSERT_NE(focus, nullptr);
        EXPECT_EQ(focus->text(QAccessible::Name), list->focusedRow().data(Qt::AccessibleTextRole).toString());
        EXPECT_TRUE(focus->state().focused);
    }

    render(QStringLiteral("focused-row"));

    // Tab leaves the lists and Shift+Tab comes back to the same row.
    press(Qt::Key_Tab);
    EXPECT_EQ(focusStop(), QStringLiteral("settings"));
    press(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(focusStop(), QStringLiteral("services 1"));
}

// Return or Space on a Device copies its address; on a Service with a link it opens the link,
// and on one without it does nothing.
TEST_F(PanelKeys, ReturnAndSpaceDoWhatAClickDoes)
{
    ASSERT_TRUE(harness->giveStatus(sampleStatus()));
    find(QStringLiteral("devices"))->setFocus(Qt::TabFocusReason);
    press(Qt::Key_Down);
    press(Qt::Key_Return);
    press(Qt::Key_Down);
    press(Qt::Key_Space);
    EXPECT_THAT(harness->pasteboard->copies, ElementsAre(u"100.64.0.13", u"100.64.0.104"));
    press(Qt::Key_Down);
    ASSERT_EQ(focusStop(), QStringLiteral("services 0"));
    press(Qt::Key_Return);
    press(Qt::Key_Down);
    press(Qt::Key_Return);
    press(Qt::Key_Space);
    EXPECT_THAT(harness->opener->opened, ElementsAre(QUrl(QStringLiteral("http://grafana.ada.example.net"))));
    EXPECT_EQ(harness->pasteboard->copies.size(), 2);
}

// A clicked row is not left as the focused one for assistive technology, and the click does
// not take the focus.
TEST_F(PanelKeys, AClickLeavesNoFocusedRow)
{
    ASSERT_TRUE(harness->giveStatus(sampleStatus()));
    auto& devices = body().devices();
    const QModelIndex phone = devices.model()->index(1, 0);
    QTest::mouseClick(devices.viewport(), Qt::LeftButton, {}, devices.visualRect(phone).center());
    EXPECT_FALSE(devices.hasFocus());
    EXPECT_FALSE(devices.currentIndex().isValid());
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(&devices);
    for (int child = 0; child < list->childCount(); ++child)
        EXPECT_FALSE(list->child(child)->state().focused) << child;
}

// In a Network of a million Devices, far taller than any widget can be, every row can be
// scrolled to and reached by the keys.
TEST_F(PanelKeys, EveryRowOfAMillionIsReachable)
{
    constexpr int count = 1'000'000;
    auto status = sampleStatus();
    status.devices.clear();
    status.devices.reserve(count);
    for (int index = 0; index < count; ++index)
        status.devices.push_back(
            {"d" + std::to_string(index), "", "100.64.0.2", "linux", true, std::nullopt, std::nullopt});
    ASSERT_TRUE(harness->giveStatus(status));
    auto& devices = body().devices();
    auto& bar = *body().verticalScrollBar();
    const int rowHeight = DeviceRow::height();
    ASSERT_GT(std::int64_t(count) * rowHeight, QWIDGETSIZE_MAX);
    EXPECT_LE(devices.height(), PanelBody::heightLimit);

    // Scrolled to a point deep in the list, the list shows the rows that lie there.
    const int listTop = devices.y() + bar.value();
    for (const int row : {count / 2, 700'000, count - 20}) {
        SCOPED_TRACE(row);
        bar.setValue(listTop + row * rowHeight);
        EXPECT_EQ(devices.y(), 0);
        EXPECT_EQ(devices.indexAt(QPoint(10, 1)).data().toString(), QStringLiteral("d%1").arg(row));
    }
    bar.setValue(bar.maximum());
    auto& services = body().services();
    EXPECT_EQ(services.indexAt(QPoint(10, services.height() - 2)).row(), 1);

    devices.setFocus(Qt::TabFocusReason);
    press(Qt::Key_Home);
    EXPECT_EQ(bar.value(), 0);
    press(Qt::Key_End);
    press(Qt::Key_Up);
    press(Qt::Key_Up);
    EXPECT_EQ(focusStop(), QStringLiteral("devices %1").arg(count - 1));
    EXPECT_TRUE(focusedRowInSight());
    EXPECT_EQ(devices.focusedRow().data().toString(), QStringLiteral("d%1").arg(count - 1));
}

using PanelFind = PanelKeys;

// Typing finds the rows whose name, DNS name or address holds the text, ignoring case and
// accents; Backspace edits it.
// Every accessible object under `root` that is not invisible, depth first.
QList<QAccessibleInterface*> accessibleTree(QAccessibleInterface* root)
{
    QList<QAccessibleInterface*> found;
    if (!root || root->state().invisible)
        return found;
    found.append(root);
    for (int index = 0; index < root->childCount(); ++index)
        found += accessibleTree(root->child(index));
    return found;
}

// What a screen reader meets: the panel as a named pane that says who and what it shows, the
// find line as a named text with what was typed and its count, and no unnamed decoration.
TEST_F(PanelFind, AScreenReaderMeetsTheNamedPanelAndTheFindLine)
{
    ASSERT_TRUE(harness->giveStatus(sampleStatus()));
    QAccessibleInterface* root = QAccessible::queryAccessibleInterface(panel.get());
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->role(), QAccessible::Window) << "the panel is its own window here";
    EXPECT_EQ(root->text(QAccessible::Name), QStringLiteral("Tarvelock"));
    EXPECT_EQ(root->text(QAccessible::Description),
              QStringLiteral("Ada Lovelace, ada@example.com, Connected"));

    type(QStringLiteral("n"));
    QAccessibleInterface* find = nullptr;
    for (QAccessibleInterface* node : accessibleTree(root)) {
        if (node->object() == &body().findLine())
            find = node;
        // Each object a screen reader can land on has a role and, unless it only holds others,
        // a name.
        EXPECT_NE(node->role(), QAccessible::NoRole) << node->object()->metaObject()->className();
        const bool holder = node->role() == QAccessible::Client || node->role() == QAccessible::Pane ||
                            node->role() == QAccessible::List || node->role() == QAccessible::ScrollBar;
        const QObject* object = node->object();
        if (!holder && qobject_cast<const QWidget*>(object)) {
            EXPECT_FALSE(node->text(QAccessible::Name).isEmpty()) << object->metaObject()->className();
        }
    }
    ASSERT_NE(find, nullptr) << "the find line is in the tree";
    EXPECT_EQ(find->role(), QAccessible::EditableText);
    EXPECT_EQ(find->text(QAccessible::Name), QStringLiteral("Find"));
    EXPECT_EQ(find->text(QAccessible::Value), QStringLiteral("n"));
    EXPECT_EQ(find->text(QAccessible::Description), QStringLiteral("n, ") + body().findLine().count());
    ASSERT_NE(find->textInterface(), nullptr);
    EXPECT_EQ(find->textInterface()->text(0, find->textInterface()->characterCount()), QStringLiteral("n"));
}

TEST_F(PanelFind, TypedTextAndTheRowsThatStay)
{
    auto status = sampleStatus();
    status.devices.push_back(sampleDevice("Café-Noir", true, std::nullopt, "100.64.7.7"));
    status.devices.back().dnsName = "espresso.ada.example.net";
    ASSERT_TRUE(harness->giveStatus(status));
    EXPECT_EQ(shownNames().size(), 6);
    EXPECT_FALSE(body().findLine().isVisible());
    struct Row {
        const char* name;
        int backspaces;
        QString typed;
        QStringList stay;
        QString count;
    };
    const Row rows[] = {
        {"name", 0, QStringLiteral("pho"), {QStringLiteral("phone")}, QStringLiteral("1 of 6")},
        {"case", 3, QStringLiteral("STUDIO"), {QStringLiteral("studio")}, QStringLiteral("1 of 6")},
        {"accents either way",
         6,
         QStringLiteral("cafe"),
         {QStringLiteral("espresso")},
         QStringLiteral("1 of 6")},
        {"DNS name", 4, QStringLiteral("espresso"), {QStringLiteral("espresso")}, QStringLiteral("1 of 6")},
        {"address", 8, QStringLiteral("0.13"), {QStringLiteral("phone")}, QStringLiteral("1 of 6")},
        {"address of a Service",
         4,
         QStringLiteral(".20"),
         {QStringLiteral("grafana"), QStringLiteral("printer")},
         QStringLiteral("2 of 6")},
        {"shared part",
         3,
         QStringLiteral("n"),
         {QStringLiteral("studio"), QStringLiteral("phone"), QStringLiteral("nas"),
          QStringLiteral("espresso"), QStringLiteral("grafana"), QStringLiteral("printer")},
         QStringLiteral("6 of 6")},
        {"no match", 0, QStringLiteral("zq"), {}, QStringLiteral("0 of 6")},
        {"Backspace", 1, QString(), {}, QStringLiteral("0 of 6")},
        {"Backspace again",
         1,
         QString(),
         {QStringLiteral("phone"), QStringLiteral("studio"), QStringLiteral("nas"),
          QStringLiteral("espresso"), QStringLiteral("grafana"), QStringLiteral("printer")},
         QStringLiteral("6 of 6")},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        for (int press = 0; press < row.backspaces; ++press)
            this->press(Qt::Key_Backspace);
        type(row.typed);
        QStringList stay = row.stay;
        QStringList shown = shownNames();
        stay.sort();
        shown.sort();
        EXPECT_EQ(shown, stay);
        EXPECT_EQ(body().findLine().count(), row.count);
        EXPECT_TRUE(body().findLine().isVisible());
        EXPECT_EQ(shows(QStringLiteral("noMatch")), stay.isEmpty());
    }
    EXPECT_EQ(body().findLine().accessibleName(), QStringLiteral("Find"));
    EXPECT_EQ(body().findText(), QStringLiteral("n"));
    render(QStringLiteral("find"));
    StyleAppearance::shared().hold(Appearance::Kind::dark);
    render(QStringLiteral("find-dark"));
}

// Escape clears the text first and closes the panel only the second time; the lists come back
// as they were.
TEST_F(PanelFind, EscapeClearsThenCloses)
{
    int escapesSeen = 0;
    struct Window : QWidget {
        int* seen;
        void keyPressEvent(QKeyEvent* event) override { *seen += event->key() == Qt::Key_Escape; }
    };
    // The drop-down window hears of the Escape that the panel does not take.
    Window window;
    window.seen = &escapesSeen;
    panel->setParent(&window);
    // The fixture owns the panel: the window lets go of it before it closes, however the case ends.
    const auto letGo = qScopeGuard([this] { panel->setParent(nullptr); });
    window.show();
    panel->show();
    window.activateWindow();
    panel->setFocus();
    ASSERT_TRUE(harness->giveStatus(sampleStatus()));
    settle();
    const int height = panel->height();
    type(QStringLiteral("zz"));
    ASSERT_TRUE(shows(QStringLiteral("noMatch")));
    render(QStringLiteral("find-no-match"));
    press(Qt::Key_Escape);
    EXPECT_EQ(escapesSeen, 0);
    EXPECT_EQ(body().findText(), QString());
    EXPECT_FALSE(body().findLine().isVisible());
    EXPECT_EQ(shownNames().size(), 5);
    settle();
    EXPECT_EQ(panel->height(), height);
    press(Qt::Key_Escape);
    EXPECT_EQ(escapesSeen, 1);
}

// Closing the panel ends the find: it opens again with every row.
TEST_F(PanelFind, ClosingEndsTheFind)
{
    ASSERT_TRUE(harness->giveStatus(sampleStatus()));
    type(QStringLiteral("pho"));
    ASSERT_EQ(shownNames().size(), 1);
    panel->hide();
    EXPECT_EQ(body().devices().model()->rowCount(), 0);
    panel->show();
    EXPECT_EQ(body().findText(), QString());
    EXPECT_FALSE(body().findLine().isVisible());
    EXPECT_EQ(shownNames().size(), 5);
}

// A find whose lists go away with the tunnel ends: the lists come back whole.
TEST_F(PanelFind, EndsWhenTheListsGoAway)
{
    ASSERT_TRUE(harness->giveStatus(sampleStatus()));
    type(QStringLiteral("pho"));
    ASSERT_EQ(shownNames().size(), 1);
    ASSERT_TRUE(harness->setStatus(VPNStatus::disconnected));
    EXPECT_EQ(body().findText(), QString());
    EXPECT_FALSE(body().findLine().isVisible());
    ASSERT_TRUE(harness->setStatus(VPNStatus::connected));
    ASSERT_TRUE(harness->giveStatus(sampleStatus()));
    EXPECT_EQ(shownNames().size(), 5);
    EXPECT_FALSE(body().findLine().isVisible());
}

// A key of the find draws the list once, though it reset the list's rows, while the panel
// keeps its height (a window that changes size is drawn again when it is shown at the new one).
TEST_F(PanelFind, AKeyPaintsTheListOnce)
{
    ASSERT_TRUE(harness->giveStatus(longStatus(100)));
    settle();
    const int height = panel->height();
    struct PaintCounter : QObject {
        int paints = 0;
        bool eventFilter(QObject*, QEvent* event) override
        {
            paints += event->type() == QEvent::Paint;
            return false;
        }
    } counter;
    body().devices().viewport()->installEventFilter(&counter);
    for (const int key : {int('1'), int(Qt::Key_Backspace)}) {
        SCOPED_TRACE(key);
        counter.paints = 0;
        key == '1' ? type(QStringLiteral("1")) : press(key);
        settle();
        EXPECT_EQ(counter.paints, 1);
        EXPECT_EQ(panel->height(), height);
    }
}

// The find is made ready for each new status while the panel is open, so that the first key
// finds at once, and holds nothing while the panel is closed.
TEST_F(PanelFind, ReadyWhileOpenOnly)
{
    ASSERT_TRUE(harness->giveStatus(sampleStatus()));
    settle();
    EXPECT_TRUE(body().find().isPrepared());
    // Another change than a new status keeps what was made.
    harness->model().setBusy(true);
    harness->model().setBusy(false);
    EXPECT_TRUE(body().find().isPrepared());
    ASSERT_TRUE(harness->giveStatus(longStatus(3)));
    settle();
    EXPECT_TRUE(body().find().isPrepared());

    panel->hide();
    settle();
    EXPECT_FALSE(body().find().isPrepared());
    ASSERT_TRUE(harness->giveStatus(sampleStatus()));
    settle();
    EXPECT_FALSE(body().find().isPrepared());
    panel->show();
    settle();
    EXPECT_TRUE(body().find().isPrepared());
}

// A new status that reorders the rows keeps the find and the focused row, by its identity.
TEST_F(PanelFind, FilterAndFocusSurviveAReorderingStatus)
{
    ASSERT_TRUE(harness->giveStatus(sampleStatus()));
    type(QStringLiteral("o"));
    ASSERT_THAT(shownNames(), ElementsAre(u"studio", u"phone"));
    find(QStringLiteral("devices"))->setFocus(Qt::TabFocusReason);
    press(Qt::Key_Down);
    ASSERT_EQ(focusStop(), QStringLiteral("devices 1"));

    auto status = sampleStatus();
    std::swap(status.devices[0], status.devices[1]);
    status.devices.push_back(sampleDevice("robot"));
    ASSERT_TRUE(harness->giveStatus(status));
    EXPECT_EQ(body().findText(), QStringLiteral("o"));
    EXPECT_THAT(shownNames(), ElementsAre(u"phone", u"studio", u"robot"));
    EXPECT_EQ(focusStop(), QStringLiteral("devices 0"));
    EXPECT_EQ(body().findLine().count(), QStringLiteral("3 of 6"));

    // Typing goes on from the focused row; a focused row that no longer matches passes the
    // focus to the first that does.
    type(QStringLiteral("b"));
    EXPECT_THAT(shownNames(), ElementsAre(u"robot"));
    EXPECT_EQ(focusStop(), QStringLiteral("devices 0"));
}

// The menu of a row, by the pointer or the Menu key, and what each entry puts on the clipboard
// or opens.
// The row menu and the tooltips are drawn in the kit's paper and ink, with the wash under the
// pointed entry, in both appearances and after a live switch.
TEST_F(PanelKeys, RowMenuAndToolTipsFollowTheAppearance)
{
    ASSERT_TRUE(harness->giveStatus(sampleStatus()));
    auto* list = find<RowListView>(QStringLiteral("devices"));
    const QRect area = list->visualRect(list->model()->index(0, 0));
    QContextMenuEvent click(QContextMenuEvent::Mouse, area.center(),
                            list->viewport()->mapToGlobal(area.center()));
    QCoreApplication::sendEvent(list->viewport(), &click);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    const auto closeMenu = qScopeGuard([menu] { menu->close(); });
    menu->setActiveAction(menu->actions().constFirst());
    // The tooltip window lives only while it shows; each look shows it anew.
    const auto shownTip = [&]() -> QWidget* {
        const QString text = QStringLiteral("Copy this Mac's Device address");
        QToolTip::showText(panel->mapToGlobal(QPoint(20, 20)), text, panel.get());
        QWidget* tip = nullptr;
        waitUntil([&] {
            for (QWidget* window : QApplication::topLevelWidgets())
                if (window->inherits("QTipLabel") && window->isVisible())
                    tip = window;
            return tip != nullptr;
        });
        return tip;
    };
    for (const auto kind : {Appearance::Kind::dark, Appearance::Kind::light, Appearance::Kind::dark}) {
        SCOPED_TRACE(int(kind));
        StyleAppearance::shared().hold(kind);
        settle();
        const QColor paper = Colors::paper.resolve(kind);
        const QColor ink = Colors::ink.resolve(kind);
        const QColor wash = over(Colors::wash.resolve(kind), paper);
        const QImage menuImage = menu->grab().toImage();
        const QRect first = menu->actionGeometry(menu->actions().constFirst());
        const QRect second = menu->actionGeometry(menu->actions().constLast());
        EXPECT_EQ(menuImage.pixelColor(second.right() - 4, second.center().y()).rgb(), paper.rgb());
        const QColor pointed = menuImage.pixelColor(first.right() - 8, first.center().y());
        EXPECT_NEAR(pointed.red(), wash.red(), 2);
        EXPECT_NEAR(pointed.green(), wash.green(), 2);
        EXPECT_NEAR(pointed.blue(), wash.blue(), 2);
        EXPECT_TRUE(hasInk(menuImage, second, ink));
        QWidget* tip = shownTip();
        ASSERT_NE(tip, nullptr);
        const QImage tipImage = tip->grab().toImage();
        if (const QString folder = qEnvironmentVariable("TARVELOCK_PANEL_PNG"); !folder.isEmpty()) {
            const QString look =
                kind == Appearance::Kind::dark ? QStringLiteral("dark") : QStringLiteral("light");
            menuImage.save(folder + QStringLiteral("/row-menu-") + look + QStringLiteral(".png"));
            tipImage.save(folder + QStringLiteral("/tooltip-") + look + QStringLiteral(".png"));
        }
        EXPECT_EQ(tipImage.pixelColor(tipImage.width() - 3, tipImage.height() / 2).rgb(), paper.rgb());
        EXPECT_TRUE(hasInk(tipImage, tipImage.rect(), ink));
    }
    StyleAppearance::shared().hold(std::nullopt);
    QToolTip::hideText();
}

TEST_F(PanelKeys, ContextMenuEntries)
{
    auto status = sampleStatus();
    status.devices[2].dnsName = "";
    ASSERT_TRUE(harness->giveStatus(status));
    struct Row {
        const char* list;
        int row;
        QString entry;
        QStringList entries;
        QString copied;
        QString opened;
    };
    const QStringList deviceEntries = {QStringLiteral("Copy Address"), QStringLiteral("Copy DNS Name")};
    const QStringList linkEntries = {QStringLiteral("Copy Address"), QStringLiteral("Open"),
                                     QStringLiteral("Copy Link")};
    const Row rows[] = {
        {"devices", 1, QStringLiteral("Copy Address"), deviceEntries, QStringLiteral("100.64.0.13"), {}},
        {"devices",
         1,
         QStringLiteral("Copy DNS Name"),
         deviceEntries,
         QStringLiteral("phone.ada.example.net"),
         {}},
        {"devices",
         2,
         QStringLiteral("Copy Address"),
         {QStringLiteral("Copy Address")},
         QStringLiteral("100.64.0.104"),
         {}},
        {"services", 0, QStringLiteral("Copy Address"), linkEntries, QStringLiteral("100.64.0.20"), {}},
        {"services",
         0,
         QStringLiteral("Open"),
         linkEntries,
         {},
         QStringLiteral("http://grafana.ada.example.net")},
        {"services",
         0,
         QStringLiteral("Copy Link"),
         linkEntries,
         QStringLiteral("http://grafana.ada.example.net"),
         {}},
        {"services",
         1,
         QStringLiteral("Copy Address"),
         {QStringLiteral("Copy Address")},
         QStringLiteral("100.64.0.20"),
         {}},
    };
    // By the pointer, by the Menu key, by Shift+F10 for keyboards without that key, and by the
    // row's own action, which a screen reader offers.
    constexpr int screenReader = -1;
    struct Way {
        const char* name;
        int key;
        Qt::KeyboardModifiers modifiers;
    };
    const Way ways[] = {{"by pointer", 0, {}},
                        {"by Menu", Qt::Key_Menu, {}},
                        {"by Shift+F10", Qt::Key_F10, Qt::ShiftModifier},
                        {"by the row's accessible action", screenReader, {}}};
    for (const auto& way : ways) {
        const bool keyboard = way.key > 0;
        for (const auto& row : rows) {
            SCOPED_TRACE(testing::Message()
                         << row.list << " " << row.row << " " << row.entry.toStdString() << " " << way.name);
            harness->pasteboard->copies.clear();
            harness->opener->opened.clear();
            auto* list = find<RowListView>(QString::fromLatin1(row.list));
            const QRect area = list->visualRect(list->model()->index(row.row, 0));
            if (keyboard) {
                panel->activateWindow();
                settle();
                list->setFocus(Qt::TabFocusReason);
                list->setFocusedRow(row.row);
                ASSERT_EQ(focusStop(),
                          QString::fromLatin1(row.list) + QLatin1Char(' ') + QString::number(row.row));
                press(way.key, way.modifiers);
            } else if (way.key == screenReader) {
                QAccessibleInterface* rowNode = QAccessible::queryAccessibleInterface(list)->child(row.row);
                ASSERT_NE(rowNode, nullptr);
                EXPECT_EQ(rowNode->role(), QAccessible::ListItem);
                EXPECT_EQ(rowNode->text(QAccessible::Name),
                          list->model()->index(row.row, 0).data(Qt::AccessibleTextRole).toString());
                QAccessibleActionInterface* actions = rowNode->actionInterface();
                ASSERT_NE(actions, nullptr);
                EXPECT_EQ(actions->actionNames(), QStringList{QAccessibleActionInterface::showMenuAction()});
                actions->doAction(QAccessibleActionInterface::showMenuAction());
                settle();
            } else {
                QContextMenuEvent click(QContextMenuEvent::Mouse, area.center(),
                                        list->viewport()->mapToGlobal(area.center()));
                QCoreApplication::sendEvent(list->viewport(), &click);
            }
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            ASSERT_NE(menu, nullptr);
            QStringList entries;
            QAction* chosen = nullptr;
            for (QAction* action : menu->actions()) {
                entries.append(action->text());
                if (action->text() == row.entry)
                    chosen = action;
            }
            EXPECT_EQ(entries, row.entries);
            ASSERT_NE(chosen, nullptr);
            chosen->trigger();
            menu->close();
            settle();
            EXPECT_EQ(harness->pasteboard->copies,
                      row.copied.isEmpty() ? QStringList() : QStringList{row.copied});
            EXPECT_EQ(harness->opener->opened,
                      row.opened.isEmpty() ? QList<QUrl>() : QList<QUrl>{QUrl(row.opened)});
        }
    }
}

} // namespace
} // namespace tarvelock::test
