/*
 * Drives a DBusStatusNotifierItem over the session bus from the desktop's side, with item and host
 * in one process. The fixture starts a host, gives the item its handlers, look and menu, and
 * leaves it unshown; shownItem() then registers it and returns the address that calls need. Tests
 * change the item directly and check the replies and signals the host receives, or call through
 * the host and check what the handlers recorded. Handlers run after the reply has gone out, so
 * their records are waited for, and tests that loop over cases clear them before each one.
 */
#include "platform/linux/DBusMenuExporter.h"
#include "platform/linux/DBusStatusNotifierItem.h"
#include "platform/linux/StatusNotifierTypes.h"
#include "tests/platform/StatusNotifierHost.h"
#include "tests/support/WaitUntil.h"

#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusConnectionInterface>
#include <QDBusObjectPath>

#include <gtest/gtest.h>

#include <optional>
#include <vector>

using namespace tarvelock;
using tarvelock::test::StatusNotifierHost;
using tarvelock::test::waitUntil;

namespace {

const QString propertiesInterface = QStringLiteral("org.freedesktop.DBus.Properties");

// The item on the test's bus with what a shell gives it, and the host that shows it.
class StatusNotifierItemTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The item's structures must be known to the bus library before any of them is sent or
        // read.
        registerStatusNotifierTypes();
        host = std::make_unique<StatusNotifierHost>();
        // A fatal failure here keeps the test body from running, for instance when another watcher
        // already owns the name on this bus.
        ASSERT_TRUE(host->claimed());
        item.setHandlers({
            .registered = [this] { ++registrations; },
            .activate =
                [this](QPoint at) {
                    clicks.append({"activate", at});
                },
            .secondaryActivate =
                [this](QPoint at) {
                    clicks.append({"secondary", at});
                },
            .contextMenu =
                [this](QPoint at) {
                    clicks.append({"context", at});
                },
            .menuTriggered = [this](int id) { triggered.append(id); },
        });
        // Look and menu are set before show(), so a host that asks as soon as the item registers
        // gets complete answers.
        item.setLook(look(QStringLiteral("Tarvelock"), 0x73102030));
        item.setMenu(signedOutMenu);
    }

    // One name fills both text fields, so a new name changes title and tooltip together. The icon
    // comes in two sizes: 1x1 with the pixel alone, and 2x1 with the pixel followed by a fully
    // transparent one.
    static StatusNotifierItem::Look look(const QString& name, quint32 pixel)
    {
        return {name, name, {{1, 1, {pixel}}, {2, 1, {pixel, 0}}}};
    }

    // Shows the item and waits for both ends: the host has recorded it, and the item has been told
    // that it is registered. It expects a count of exactly one, so it suits only the first
    // registration of a test. With no item recorded, the failed expectation is followed by an
    // empty address, not a crash.
    StatusNotifierHost::Item shownItem()
    {
        item.show();
        EXPECT_TRUE(host->waitForItems(1));
        EXPECT_TRUE(waitUntil([&] { return registrations == 1; }));
        return host->items().value(0);
    }

    // Asks the menu for the entry `parent` and its descendants down to `depth`, where -1 means all
    // levels and 0 the entry alone. The empty name list asks for every property. The reply carries
    // the revision first and the layout second; an error reply fails the expectation and leaves a
    // default layout.
    DBusMenuLayout layout(const StatusNotifierHost::Item& shown, int parent, int depth,
                          uint* revision = nullptr)
    {
        const auto reply = host->call(shown, host->menuPath(shown), StatusNotifierHost::menuInterface,
                                      QStringLiteral("GetLayout"), {parent, depth, QStringList()});
        EXPECT_EQ(reply.type(), QDBusMessage::ReplyMessage) << reply.errorMessage().toStdString();
        if (revision)
            *revision = reply.arguments().value(0).toUInt();
        return qdbus_cast<DBusMenuLayout>(reply.arguments().value(1));
    }

    // The ids have gaps, so an entry found by position and not by id would show up as wrong. The
    // two flags are enabled and separator, which makes entry 4 the separator. Id 2 is left free
    // for a test that swaps an entry, and the underscore in the last label is there to be escaped.
    const QList<StatusNotifierItem::MenuEntry> signedOutMenu{
        {1, QStringLiteral("Show Tarvelock")},
        {3, QStringLiteral("Sign in…")},
        {4, {}, true, true},
        {6, QStringLiteral("Quit_now")},
    };

    // Held by pointer so that a test can take the watcher away and bring up another.
    std::unique_ptr<StatusNotifierHost> host;
    // Declared after the host and so destroyed before it, while the watcher is still on the bus.
    DBusStatusNotifierItem item;
    // Grows by one each time the item reports that a watcher took it, and is not reset when the
    // host is replaced.
    int registrations = 0;
    // The handler that ran and the position it was given, in order of arrival.
    QList<std::pair<QString, QPoint>> clicks;
    QList<int> triggered;
};

TEST_F(StatusNotifierItemTest, RegistersUnderItsOwnNameAndAgainWhenTheWatcherRestarts)
{
    EXPECT_TRUE(item.hostAvailable());
    const auto shown = shownItem();
    // The item owns a name of the protocol's form and registers by its path, from its connection.
    const QString name =
        QStringLiteral("org.kde.StatusNotifierItem-%1-1").arg(QCoreApplication::applicationPid());
    // The unique name of the process's shared session connection, which differs from the
    // connection the host opened for itself.
    const QString connection = QDBusConnection::sessionBus().baseService();
    EXPECT_EQ(QDBusConnection::sessionBus().interface()->serviceOwner(name).value(), connection);
    // Registering by path makes the host record the calling connection, not the well-known name,
    // though both lead to the same owner.
    EXPECT_EQ(shown.service, connection);
    EXPECT_EQ(shown.path, QStringLiteral("/StatusNotifierItem"));

    // The watcher goes away; a new one, on another connection, has never heard of the item.
    host.reset();
    // Read straight after the reset: the host's destructor gives the watcher's name up before it
    // returns.
    EXPECT_FALSE(item.hostAvailable());
    host = std::make_unique<StatusNotifierHost>();
    ASSERT_TRUE(host->claimed());
    ASSERT_TRUE(host->waitForItems(1));
    // The new host began with an empty list, so its first item can only come from a fresh
    // registration. The test itself never calls show() again.
    EXPECT_EQ(host->items().first().service, connection);
    // The count carries on from the first host: one registration there and one here make two.
    EXPECT_TRUE(waitUntil([&] { return registrations == 2; })) << registrations;
    // Reading a property shows that the recorded address can be reached from the new connection as
    // well.
    EXPECT_EQ(host->itemProperty(host->items().first(), QStringLiteral("Id")).toString(),
              QStringLiteral("tarvelock"));
}

TEST_F(StatusNotifierItemTest, AWatcherThatComesAfterTheItemLearnsOfIt)
{
    // The host from SetUp has to go before show(), or the item would register with it at once.
    host.reset();
    EXPECT_FALSE(item.hostAvailable());
    item.show();
    // The item has asked an absent watcher; nothing took it.
    EXPECT_FALSE(waitUntil([&] { return registrations > 0; }, 300));
    host = std::make_unique<StatusNotifierHost>();
    // No second show() is made; the item has to notice the watcher's name by itself.
    ASSERT_TRUE(host->waitForItems(1));
    // Exactly one, since the attempt made without a watcher must not have counted.
    EXPECT_TRUE(waitUntil([&] { return registrations == 1; }));
}

TEST_F(StatusNotifierItemTest, TheHostReadsWhatTheItemIs)
{
    const auto shown = shownItem();
    const auto property = [&](const char* name) {
        return host->itemProperty(shown, QString::fromLatin1(name));
    };
    EXPECT_EQ(property("Id").toString(), QStringLiteral("tarvelock"));
    EXPECT_EQ(property("Title").toString(), QStringLiteral("Tarvelock"));
    EXPECT_EQ(property("Category").toString(), QStringLiteral("ApplicationStatus"));
    EXPECT_EQ(property("Status").toString(), QStringLiteral("Active"));
    EXPECT_EQ(property("ItemIsMenu").toBool(), false);
    // The icon is sent as pixels, so no theme name is offered for a host to prefer.
    EXPECT_EQ(property("IconName").toString(), QString());
    EXPECT_EQ(host->menuPath(shown), QStringLiteral("/MenuBar"));

    const auto toolTip = qdbus_cast<DBusToolTip>(property("ToolTip"));
    EXPECT_EQ(toolTip.title, QStringLiteral("Tarvelock"));
    EXPECT_TRUE(toolTip.icon.isEmpty());

    // Each pixel goes over the bus in network byte order: alpha first.
    const auto pixmaps = qdbus_cast<DBusIconPixmapList>(property("IconPixmap"));
    // Fatal, because the lines below index both pixmaps.
    ASSERT_EQ(pixmaps.size(), 2);
    EXPECT_EQ(pixmaps[0].width, 1);
    EXPECT_EQ(pixmaps[0].bytes, QByteArray::fromHex("73102030"));
    EXPECT_EQ(pixmaps[1].width, 2);
    EXPECT_EQ(pixmaps[1].height, 1);
    // Two pixels of four bytes each: 73 10 20 30 for the given one, then four zero bytes for the
    // transparent one.
    EXPECT_EQ(pixmaps[1].bytes, QByteArray::fromHex("7310203000000000"));

    // The whole interface at once, as hosts read it when an item registers.
    const auto all = host->call(shown, shown.path, propertiesInterface, QStringLiteral("GetAll"),
                                {StatusNotifierHost::itemInterface});
    ASSERT_EQ(all.type(), QDBusMessage::ReplyMessage) << all.errorMessage().toStdString();
    // GetAll returns a map from name to variant. Only the presence of the listed names is checked
    // here, and extra properties do not fail the test.
    const auto map = qdbus_cast<QVariantMap>(all.arguments().value(0));
    for (const char* name : {"Id", "Title", "Category", "Status", "IconPixmap", "ToolTip", "ItemIsMenu",
                             "Menu", "WindowId", "AttentionIconPixmap", "OverlayIconName"})
        EXPECT_TRUE(map.contains(QString::fromLatin1(name))) << name;
}

// The rows build on one another, as each look is compared with the one the row before left behind.
// Their order therefore matters, and a row moved elsewhere may need other expected signals.
TEST_F(StatusNotifierItemTest, TellsTheHostOfWhatChangedOnly)
{
    const auto shown = shownItem();
    struct Case {
        const char* name;
        StatusNotifierItem::Look look;
        QStringList expected;
    };
    // The second row changes the pixel from 0x73102030 to 0xff102030, alpha only, and the name as
    // well, hence three signals. The third keeps that name and changes the pixel alone, hence one.
    const Case cases[] = {
        {"the same look again", look(QStringLiteral("Tarvelock"), 0x73102030), {}},
        {"connected: a new icon and a new name",
         look(QStringLiteral("Tarvelock, connected"), 0xff102030),
         {QStringLiteral("NewIcon"), QStringLiteral("NewTitle"), QStringLiteral("NewToolTip")}},
        {"a new ink colour only",
         look(QStringLiteral("Tarvelock, connected"), 0xffffffff),
         {QStringLiteral("NewIcon")}},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        // Drops what earlier rows caused, so that only this change is counted.
        host->clearSignals();
        item.setLook(row.look);
        // A call made after the change returns after its signals have come.
        EXPECT_EQ(host->itemProperty(shown, QStringLiteral("Title")).toString(), row.look.title);
        QStringList seen = host->signalNames();
        // The order in which the signals come is not checked. The expected lists must be written
        // in sorted order for the comparison to hold.
        seen.sort();
        EXPECT_EQ(seen, row.expected);
    }
    EXPECT_EQ(qdbus_cast<DBusToolTip>(host->itemProperty(shown, QStringLiteral("ToolTip"))).title,
              QStringLiteral("Tarvelock, connected"));
}

TEST_F(StatusNotifierItemTest, PassesTheHostsClicksOnWithTheirPositionsOnceAnswered)
{
    const auto shown = shownItem();
    struct Case {
        const char* method;
        const char* handler;
        QPoint at;
    };
    // A negative coordinate and one far down check that positions pass through as signed numbers
    // and are not clamped to a screen.
    const Case cases[] = {
        {"Activate", "activate", {1200, 10}},
        {"Activate", "activate", {-40, 5000}},
        {"SecondaryActivate", "secondary", {30, 790}},
        {"ContextMenu", "context", {1279, 0}},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.method);
        clicks.clear();
        const auto reply = host->call(shown, shown.path, StatusNotifierHost::itemInterface,
                                      QString::fromLatin1(row.method), {row.at.x(), row.at.y()});
        EXPECT_EQ(reply.type(), QDBusMessage::ReplyMessage) << reply.errorMessage().toStdString();
        // The reply may arrive before the handler has run, so the click is waited for. Fatal,
        // since first() needs an entry.
        ASSERT_TRUE(waitUntil([&] { return !clicks.isEmpty(); }));
        EXPECT_EQ(clicks.first().first, QString::fromLatin1(row.handler));
        EXPECT_EQ(clicks.first().second, row.at);
    }
    // A scroll has nothing to do and still answers.
    EXPECT_EQ(host->call(shown, shown.path, StatusNotifierHost::itemInterface, QStringLiteral("Scroll"),
                         {3, QStringLiteral("vertical")})
                  .type(),
              QDBusMessage::ReplyMessage);
}

TEST_F(StatusNotifierItemTest, TheMenuIsReadyBeforeTheHostAsksAndFollowsTheShell)
{
    const auto shown = shownItem();
    // Kept as the baseline that later revisions must exceed.
    uint revision = 0;
    auto root = layout(shown, 0, -1, &revision);
    EXPECT_EQ(root.id, 0);
    EXPECT_EQ(root.properties.value(QStringLiteral("children-display")).toString(),
              QStringLiteral("submenu"));
    // Fatal, because the entries are indexed below; they come in the order the shell gave them.
    ASSERT_EQ(root.children.size(), 4u);
    const auto label = [](const DBusMenuLayout& entry) {
        return entry.properties.value(QStringLiteral("label")).toString();
    };
    EXPECT_EQ(label(root.children[0]), QStringLiteral("Show Tarvelock"));
    EXPECT_EQ(label(root.children[1]), QStringLiteral("Sign in…"));
    EXPECT_EQ(root.children[2].properties.value(QStringLiteral("type")).toString(),
              QStringLiteral("separator"));
    // An underscore would mark an access key; a label's own is doubled.
    EXPECT_EQ(label(root.children[3]), QStringLiteral("Quit__now"));
    EXPECT_TRUE(root.children[1].properties.value(QStringLiteral("enabled")).toBool());
    // Depth 0 is the entry alone; an entry's own layout has no children.
    EXPECT_TRUE(layout(shown, 0, 0).children.empty());
    EXPECT_EQ(label(layout(shown, 3, -1)), QStringLiteral("Sign in…"));

    // A relabelled or disabled entry is only a property update.
    host->clearSignals();
    auto connected = signedOutMenu;
    // Same id and same text, with only the enabled flag turned off, so the structure of the menu
    // stays as it was.
    connected[1] = {3, QStringLiteral("Sign in…"), false};
    item.setMenu(connected);
    ASSERT_TRUE(host->waitForSignal(QStringLiteral("ItemsPropertiesUpdated")));
    // A LayoutUpdated here would make the host read the whole menu again for one changed flag.
    EXPECT_FALSE(host->signalNames().contains(QStringLiteral("LayoutUpdated")));
    const auto update = host->signalMessages().first();
    // The signal's first argument lists the changed entries, each with its id and its new property
    // values. Only entry 3 differs, so the list has one element.
    const auto updated = qdbus_cast<DBusMenuItemPropertiesList>(update.arguments().value(0));
    ASSERT_EQ(updated.size(), 1);
    EXPECT_EQ(updated.first().id, 3);
    EXPECT_FALSE(updated.first().properties.value(QStringLiteral("enabled")).toBool());

    // Other entries are a new layout, with a revision the host has not seen.
    host->clearSignals();
    // Id 2 takes the place of id 3. The host knows entries by id, so this is a different entry and
    // not a relabelled one.
    connected[1] = {2, QStringLiteral("Disconnect")};
    item.setMenu(connected);
    ASSERT_TRUE(host->waitForSignal(QStringLiteral("LayoutUpdated")));
    // LayoutUpdated carries the new revision as its first argument. GetLayout has to return a
    // newer one too, which is checked next.
    EXPECT_GT(host->signalMessages().first().arguments().value(0).toUInt(), revision);
    uint next = 0;
    root = layout(shown, 0, -1, &next);
    EXPECT_GT(next, revision);
    EXPECT_EQ(label(root.children[1]), QStringLiteral("Disconnect"));

    // Some properties only, for some entries only; an unknown id is left out.
    const auto group = host->call(
        shown, host->menuPath(shown), StatusNotifierHost::menuInterface, QStringLiteral("GetGroupProperties"),
        {QVariant::fromValue(QList<int>{2, 99}), QStringList{QStringLiteral("label")}});
    // Ids 2 and 99 were asked for and only 2 exists, so one entry comes back, without an error for
    // the other.
    const auto groupItems = qdbus_cast<DBusMenuItemPropertiesList>(group.arguments().value(0));
    ASSERT_EQ(groupItems.size(), 1);
    // Compared as a whole map, so a property that was not asked for would fail the test.
    EXPECT_EQ(groupItems.first().properties,
              (QVariantMap{{QStringLiteral("label"), QStringLiteral("Disconnect")}}));
    const auto one = host->call(shown, host->menuPath(shown), StatusNotifierHost::menuInterface,
                                QStringLiteral("GetProperty"), {2, QStringLiteral("label")});
    // GetProperty wraps its value in a variant, which has to be opened before the text can be
    // read.
    EXPECT_EQ(one.arguments().value(0).value<QDBusVariant>().variant().toString(),
              QStringLiteral("Disconnect"));
    EXPECT_EQ(host->menuProperty(shown, QStringLiteral("Version")).toUInt(), 3u);
}

TEST_F(StatusNotifierItemTest, MenuEventsRunTheirEntryOnceAnsweredAndUnknownIdsAreErrors)
{
    const auto shown = shownItem();
    auto menu = signedOutMenu;
    // Entry 3 is disabled before any event is sent, for the row that clicks on it.
    menu[1].enabled = false;
    item.setMenu(menu);
    const QString path = host->menuPath(shown);
    // Sends one menu event with the protocol's four arguments: entry id, kind of event, a data
    // variant and a timestamp.
    const auto event = [&](int id, const char* kind) {
        return host->call(shown, path, StatusNotifierHost::menuInterface, QStringLiteral("Event"),
                          {id, QString::fromLatin1(kind), QVariant::fromValue(QDBusVariant(QString())), 0u});
    };
    struct Case {
        const char* name;
        int id;
        const char* kind;
        bool error;
        QList<int> triggered;
    };
    // An entry that exists but cannot be triggered still gets a normal reply and simply runs
    // nothing. Only an id that the menu does not have is an error.
    const Case cases[] = {
        {"a click on Quit", 6, "clicked", false, {6}},
        {"a hover", 6, "hovered", false, {}},
        {"a click on a disabled entry", 3, "clicked", false, {}},
        {"a click on the separator", 4, "clicked", false, {}},
        {"an unknown entry", 42, "clicked", true, {}},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        triggered.clear();
        const auto reply = event(row.id, row.kind);
        EXPECT_EQ(reply.type() == QDBusMessage::ErrorMessage, row.error);
        // The result is ignored because the comparison below decides. A row that expects a trigger
        // waits up to 5 seconds for it; a row that expects none gives a stray one 100 ms to
        // appear.
        waitUntil([&] { return !triggered.isEmpty(); }, row.triggered.isEmpty() ? 100 : 5000);
        // As vectors: Qt's comparison of two empty lists of int trips the undefined-behaviour check.
        EXPECT_EQ(std::vector<int>(triggered.cbegin(), triggered.cend()),
                  std::vector<int>(row.triggered.cbegin(), row.triggered.cend()));
    }

    const auto shows =
        host->call(shown, path, StatusNotifierHost::menuInterface, QStringLiteral("AboutToShow"), {0});
    // The menu is always current: the host need not read it again.
    EXPECT_EQ(shows.type(), QDBusMessage::ReplyMessage);
    // False tells the host that the entry needs no update before it is shown.
    EXPECT_FALSE(shows.arguments().value(0).toBool());
    EXPECT_EQ(host->call(shown, path, StatusNotifierHost::menuInterface, QStringLiteral("AboutToShow"), {42})
                  .type(),
              QDBusMessage::ErrorMessage);
    EXPECT_EQ(host->call(shown, path, StatusNotifierHost::menuInterface, QStringLiteral("GetLayout"),
                         {42, -1, QStringList()})
                  .type(),
              QDBusMessage::ErrorMessage);
}

} // namespace

// Checks the exporter's limits on list arguments by sending lists just within and just over them,
// then checks that repeats within a permitted list are collapsed. The limits are read from
// DBusMenuExporter, so the rows follow when they change.
TEST_F(StatusNotifierItemTest, AMenuCallAsksForAFewEntriesEachAnsweredOnceAndALargerOneIsRefused)
{
    const auto shown = shownItem();
    const QString path = host->menuPath(shown);
    const auto call = [&](const char* method, const QVariantList& arguments) {
        return host->call(shown, path, StatusNotifierHost::menuInterface, QString::fromLatin1(method),
                          arguments);
    };
    // The helpers repeat one valid value, so that the length of the list is the only thing that
    // can cause a refusal.
    const auto ids = [](qsizetype count, int id) { return QVariant::fromValue(QList<int>(count, id)); };
    const auto names = [](qsizetype count) {
        return QVariant::fromValue(QStringList(count, QStringLiteral("label")));
    };
    // Within this test the name hides the fixture's list of recorded clicks; menu clicks are
    // recorded in `triggered`.
    const auto clicks = [](qsizetype count, int id) {
        const DBusMenuEvent click{id, QStringLiteral("clicked"), QDBusVariant(QString()), 0};
        return QVariant::fromValue(DBusMenuEventList(count, click));
    };
    const auto most = DBusMenuExporter::maximumIds;
    struct Case {
        const char* name;
        const char* method;
        QVariantList arguments;
        bool refused;
    };
    // Ids and property names are each tried at the limit and one above it, which pins the limit to
    // the exact number. A million ids take about 4 MB, still within what a bus message may hold,
    // so the refusal has to come from the item.
    const Case cases[] = {
        {"as many ids as a call may name", "GetGroupProperties", {ids(most, 1), names(1)}, false},
        {"one id too many", "GetGroupProperties", {ids(most + 1, 1), names(1)}, true},
        {"a million ids", "GetGroupProperties", {ids(1000000, 1), names(1)}, true},
        {"as many property names as a call may name",
         "GetGroupProperties",
         {ids(1, 1), names(DBusMenuExporter::maximumPropertyNames)},
         false},
        {"one property name too many",
         "GetGroupProperties",
         {ids(1, 1), names(DBusMenuExporter::maximumPropertyNames + 1)},
         true},
        {"too many property names for the layout",
         "GetLayout",
         {0, -1, names(DBusMenuExporter::maximumPropertyNames + 1)},
         true},
        {"too many ids to show", "AboutToShowGroup", {ids(most + 1, 0)}, true},
        {"too many events", "EventGroup", {clicks(DBusMenuExporter::maximumEvents + 1, 1)}, true},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        const auto reply = call(row.method, row.arguments);
        if (row.refused) {
            EXPECT_EQ(reply.type(), QDBusMessage::ErrorMessage);
            // The error name is checked too, since an unknown id or a timeout would also give an
            // error reply.
            EXPECT_EQ(reply.errorName(), QStringLiteral("org.freedesktop.DBus.Error.LimitsExceeded"));
        } else {
            EXPECT_EQ(reply.type(), QDBusMessage::ReplyMessage) << reply.errorMessage().toStdString();
        }
    }

    // An entry named again and again is answered, and clicked, once.
    const auto repeated = call("GetGroupProperties", {ids(most, 1), names(1)});
    // Entry 1 was named as often as a call allows and still appears once in the answer.
    EXPECT_EQ(qdbus_cast<DBusMenuItemPropertiesList>(repeated.arguments().value(0)).size(), 1);
    const auto unknown = call("AboutToShowGroup", {ids(most, 42)});
    // The second value returned lists the ids that were not found; 42 was sent many times and is
    // reported once.
    EXPECT_EQ(qdbus_cast<QList<int>>(unknown.arguments().value(1)), QList<int>{42});
    triggered.clear();
    // As many clicks on entry 6 as one call may carry, so the call itself is accepted and only the
    // repeats are dropped.
    const auto clicked = call("EventGroup", {clicks(DBusMenuExporter::maximumEvents, 6)});
    EXPECT_EQ(clicked.type(), QDBusMessage::ReplyMessage) << clicked.errorMessage().toStdString();
    ASSERT_TRUE(waitUntil([&] { return !triggered.isEmpty(); }));
    // Any second click would have been queued beside the first.
    QCoreApplication::processEvents();
    EXPECT_EQ(triggered.size(), 1);
}
