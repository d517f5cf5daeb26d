/*
 * Drives the app model against real processes: a local Panel started for each test, and the
 * keyring and tunnel service on the session bus, with a fake URL opener. startPanel() launches the
 * Panel, stores its address in the settings and starts a model over them; the test then acts
 * through the model and checks the result in the model, the keyring, the settings and the Panel's
 * own request counts. Waits go through waitUntil(), which lets timers, replies and coroutines
 * proceed meanwhile. Tests share the keyring and tunnel service, so each must leave them empty.
 */
#include "TarvelockApp/Model/AppModel.h"
#include "tests/support/WaitUntil.h"

#include "TarvelockKit/Panel/PanelProblem.h"
#include "TarvelockKit/Store/TokenStore.h"

#include "platform/fake/FakeUrlOpener.h"
#include "platform/linux/DBusKeychainWatch.h"
#include "platform/linux/DBusSystemExtensionManager.h"
#include "platform/linux/DBusVPNPreferences.h"
#include "platform/linux/DBusVPNStatusNotificationCenter.h"
#include "platform/linux/LinuxHostInfo.h"
#include "platform/linux/SettingsUserDefaults.h"
#include "platform/linux/http/CurlHttpSession.h"
#include "platform/linux/keychain/SecretServiceKeychain.h"

#include "TarvelockCore/TaskHandle.h"

#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <iostream>

using namespace tarvelock;

namespace {

// Real services and processes on a shared machine; give them time.
bool waitUntil(const std::function<bool()>& condition, int milliseconds = 20000)
{
    return test::waitUntil(condition, milliseconds);
}

// Runs a coroutine to its end from plain test code. An exception that escapes the body leaves
// `done` false, so it shows up as a time-out here and not as the error itself. A failed
// ASSERT_TRUE returns from this function only; the calling test goes on.
void await(std::function<QCoro::Task<>()> body)
{
    bool done = false;
    TaskHandle::start([&](CancelToken) -> QCoro::Task<> {
        co_await body();
        done = true;
    });
    ASSERT_TRUE(waitUntil([&] { return done; }));
}

// Idle is the state before a sign-in as well as after a successful one, so a wait on this belongs
// after beginSignIn(), and the caller still has to check which of the two states it got.
bool isResting(const SignIn& state)
{
    return state.kind() == SignIn::Case::idle || state.kind() == SignIn::Case::failed;
}

// The local Panel as its own process, with the flags of one test.
class LocalPanel {
public:
    // Port 0 lets the system choose a free port, so the address is known only from the first line
    // the program prints. If the program does not start or prints nothing, the URL stays empty and
    // the prefix check in startPanel() fails the test.
    explicit LocalPanel(QStringList flags)
    {
        m_process.setProgram(QStringLiteral(DEVPANEL_PROGRAM));
        m_process.setArguments(
            QStringList{QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--quiet")} + flags);
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.start();
        if (!m_process.waitForStarted(10000))
            return;
        QDeadlineTimer deadline(10000);
        // Output may arrive in pieces, so this loops until a whole line is there. Each wait gets
        // only the time that remains, which keeps the total at 10 s.
        while (!m_process.canReadLine() && !deadline.hasExpired())
            m_process.waitForReadyRead(int(deadline.remainingTime()));
        m_url = QString::fromUtf8(m_process.readLine()).trimmed();
    }

    ~LocalPanel()
    {
        // kill() only requests the end; the wait lets the process be gone before its QProcess is
        // destroyed.
        m_process.kill();
        m_process.waitForFinished(5000);
    }

    const QString& url() const { return m_url; }

    // The request counts and sign-ins the Panel reports about itself; it shows no secret.
    QJsonObject state()
    {
        // The manager lives in this frame, so the answer has to be read before returning. Without
        // a usable JSON object in it, the result is an empty object.
        QNetworkAccessManager manager;
        auto* reply = manager.get(QNetworkRequest(QUrl(m_url + QStringLiteral("/control/state"))));
        waitUntil([&] { return reply->isFinished(); }, 10000);
        const auto object = QJsonDocument::fromJson(reply->readAll()).object();
        reply->deleteLater();
        return object;
    }

    // Every missing step of the lookup falls back to an empty value, so an operation the Panel
    // does not list reads as 0, and so does a state that could not be fetched.
    int requests(const char* operation)
    {
        return state().value(QStringLiteral("requests")).toObject().value(QLatin1String(operation)).toInt();
    }

private:
    QProcess m_process;
    QString m_url;
};

// The model over the real platform pieces, with its own user defaults and the local Panel.
class EndToEndTest : public testing::Test {
protected:
    void startPanel(QStringList flags)
    {
        panel = std::make_unique<LocalPanel>(std::move(flags));
        ASSERT_TRUE(panel->url().startsWith(u"http://127.0.0.1:")) << panel->url().toStdString();
        defaults = std::make_shared<SettingsUserDefaults>(
            config.filePath(QStringLiteral("Tarvelock/Tarvelock.json")));
        // Has to come before startModel(): the model is not handed the Panel's address for signing
        // in directly but finds it in these defaults.
        defaults->setString(AppModel::panelURLKey, panel->url());
        startModel();
    }

    // A model over the same keyring, tunnel service, settings and Panel, started.
    void startModel()
    {
        AppModelDependencies dependencies;
        dependencies.tunnel = std::make_unique<TunnelController>(preferences, center, extensions);
        dependencies.keychain = keychain;
        dependencies.keychainWatch = std::make_shared<DBusKeychainWatch>(QDBusConnection::sessionBus());
        dependencies.defaults = defaults;
        dependencies.http = CurlHttpSession::shared();
        dependencies.host = std::make_shared<LinuxHostInfo>();
        dependencies.urlOpener = opener;
        dependencies.analyticsEndpoint = panel->url() + QStringLiteral("/collect");
        dependencies.analyticsSiteID = QStringLiteral("1");
        model = std::make_unique<AppModel>(std::move(dependencies));
        // Connected before start(), so that status changes during the start are recorded too.
        QObject::connect(&model->tunnel(), &TunnelController::statusChanged,
                         [this](VPNStatus status) { statuses.append(status); });
        model->start();
        // The observer may appear only after start() has returned; a test acting earlier could
        // miss a change of status.
        ASSERT_TRUE(waitUntil([&] { return model->tunnel().observer().has_value(); }));
    }

    // Signs out what a test left signed in, so the next test finds the keyring and the tunnel
    // service empty. A tunnel still on its way up is let finish first: a sign-out from the
    // middle of a start is not what any test here checks, and it waits out the stop time-out.
    void TearDown() override
    {
        if (model && model->device()) {
            waitUntil([&] {
                const auto status = model->tunnel().status();
                return status == VPNStatus::connected || status == VPNStatus::disconnected ||
                       status == VPNStatus::invalid;
            });
            // signOut() is entered with the busy mark already set, here as in the tests, and the
            // tests expect it to be cleared at the end.
            model->setBusy(true);
            await([&] { return model->signOut(); });
        }
        // The model goes while the other members still stand. `statuses` is declared after `model`
        // and would be destroyed before it, yet the model's signal appends to that list.
        model.reset();
    }

    // Signs in and waits for the tunnel as a step of its own, because an idle sign-in does not yet
    // mean a connected tunnel. The failure message carries the model's text when the sign-in
    // failed instead.
    void signIn()
    {
        model->beginSignIn();
        ASSERT_TRUE(waitUntil([&] { return isResting(model->signIn()); }, 60000));
        ASSERT_EQ(model->signIn(), SignIn::idle()) << model->signIn().message().toStdString();
        ASSERT_TRUE(waitUntil([&] { return model->tunnel().status() == VPNStatus::connected; }));
    }

    // Reads the keyring through a new store and not through the model, so comparing the result
    // with model->device() checks what was really written.
    std::optional<StoredDevice> keychainRecord()
    {
        auto store = TokenStore::forApp(*keychain);
        return store.load();
    }

    QTemporaryDir config;
    DBusVPNStatusNotificationCenter center;
    // Built from `center`, which must therefore stay declared above it.
    DBusVPNPreferences preferences{QDBusConnection::sessionBus(), center};
    DBusSystemExtensionManager extensions{QDBusConnection::sessionBus()};
    std::shared_ptr<SecretServiceKeychain> keychain = std::make_shared<SecretServiceKeychain>();
    std::shared_ptr<FakeUrlOpener> opener = std::make_shared<FakeUrlOpener>();
    std::shared_ptr<SettingsUserDefaults> defaults;
    std::unique_ptr<LocalPanel> panel;
    std::unique_ptr<AppModel> model;
    QList<VPNStatus> statuses;
};

TEST_F(EndToEndTest, SignInConnectRefreshAllowIncomingAndSignOutWhileConnected)
{
    startPanel({QStringLiteral("--interval"), QStringLiteral("1"), QStringLiteral("--auto-approve")});
    signIn();
    ASSERT_TRUE(model->device());
    // Two empty optionals would be equal as well; the assertion above rules that out.
    EXPECT_TRUE(keychainRecord() == model->device()) << "the keychain holds the signed-in device";
    EXPECT_EQ(model->device()->panelURL.isEmpty(), false);
    EXPECT_EQ(opener->opened.size(), 1);
    EXPECT_TRUE(QFileInfo::exists(qEnvironmentVariable("XDG_STATE_HOME") +
                                  QStringLiteral("/tarvelock-tunnel-sim/profiles.json")))
        << "the bus-started simulator keeps its profiles in the test's own home";

    await([&] { return model->refresh(); });
    ASSERT_TRUE(model->engine());
    EXPECT_TRUE(model->member());
    EXPECT_TRUE(model->address());
    EXPECT_FALSE(model->engine()->devices.empty());
    EXPECT_TRUE(defaults->data(AppModel::memberKey));
    EXPECT_EQ(defaults->string(AppModel::addressKey), model->address());

    // Starts from whatever the engine reports, flips it and puts it back, so the test does not
    // depend on the default.
    const bool before = model->engine()->allowIncoming;
    await([&] { return model->setAllowIncoming(!before); });
    EXPECT_EQ(model->engine()->allowIncoming, !before);
    await([&] { return model->setAllowIncoming(before); });
    EXPECT_EQ(model->engine()->allowIncoming, before);

    // Counted before the sign-out, so that the comparison at the end covers the sign-out alone.
    const auto removalsBefore = panel->requests("remove_device");
    model->setBusy(true);
    await([&] { return model->signOut(); });
    EXPECT_FALSE(model->busy());
    EXPECT_FALSE(keychainRecord());
    EXPECT_FALSE(model->tunnel().manager());
    // Starts at a number other than the expected 0, so the check also fails if the coroutine never
    // assigns it.
    std::size_t profiles = 99;
    await([&]() -> QCoro::Task<> { profiles = (co_await preferences.loadAllFromPreferences()).size(); });
    EXPECT_EQ(profiles, 0u);
    EXPECT_FALSE(defaults->value(AppModel::memberKey));
    EXPECT_FALSE(defaults->value(AppModel::addressKey));
    EXPECT_EQ(panel->requests("remove_device"), removalsBefore) << "a running engine signs out by itself";
}

TEST_F(EndToEndTest, SignOutWhileStoppedAsksThePanelAndStartsTheEngineOnce)
{
    startPanel({QStringLiteral("--interval"), QStringLiteral("1"), QStringLiteral("--auto-approve")});
    signIn();
    model->setConnected(false);
    ASSERT_TRUE(waitUntil([&] { return model->tunnel().status() == VPNStatus::disconnected; }));

    // Forgets the statuses of the sign-in and the disconnection; what is counted below belongs to
    // the sign-out.
    statuses.clear();
    model->setBusy(true);
    await([&] { return model->signOut(); });
    // With no running engine to sign itself out, the request has to come from elsewhere. The Panel
    // process is new for this test, so the count needs no earlier value to compare with.
    EXPECT_EQ(panel->requests("remove_device"), 1);
    EXPECT_EQ(statuses.count(VPNStatus::connecting), 1) << "one sign-out start";
    EXPECT_FALSE(statuses.contains(VPNStatus::connected));
    EXPECT_FALSE(model->tunnel().manager());
    EXPECT_FALSE(keychainRecord());
    EXPECT_FALSE(model->busy());
}

// The keyring's own ways in, as the session's login does them: locking the login collection,
// and unlocking it on the same daemon with its password.
struct KeyringSecret {
    QDBusObjectPath session;
    QByteArray parameters;
    QByteArray value;
    QString contentType;
};

} // namespace

// The macro specialises a Qt template and must stand at global scope, which is why the unnamed
// namespace is closed and opened again around it.
Q_DECLARE_METATYPE(KeyringSecret)

namespace {

// Writes the Secret Service's secret structure, D-Bus signature (oayays). The order of the fields
// is the wire format, and both operators have to keep it.
QDBusArgument& operator<<(QDBusArgument& argument, const KeyringSecret& secret)
{
    argument.beginStructure();
    argument << secret.session << secret.parameters << secret.value << secret.contentType;
    argument.endStructure();
    return argument;
}

// Needed even where no secret is read back: qDBusRegisterMetaType() requires both operators.
const QDBusArgument& operator>>(const QDBusArgument& argument, KeyringSecret& secret)
{
    argument.beginStructure();
    argument >> secret.session >> secret.parameters >> secret.value >> secret.contentType;
    argument.endStructure();
    return argument;
}

const QString secretsService = QStringLiteral("org.freedesktop.secrets");
const QString secretsPath = QStringLiteral("/org/freedesktop/secrets");
const QString loginCollection = QStringLiteral("/org/freedesktop/secrets/collection/login");

// Blocks for up to 10 s without running the event loop, so the model reacts to nothing meanwhile.
// An error or a time-out comes back as a message of another type, which the callers check for.
QDBusMessage callSecrets(const QString& interface, const QString& method, const QVariantList& arguments)
{
    auto call = QDBusMessage::createMethodCall(secretsService, secretsPath, interface, method);
    call.setArguments(arguments);
    return QDBusConnection::sessionBus().call(call, QDBus::Block, 10000);
}

// True means that the service answered the call. Whether the lock took hold shows in the test,
// which expects the new model to report a locked keychain.
bool lockLogin()
{
    const auto reply =
        callSecrets(QStringLiteral("org.freedesktop.Secret.Service"), QStringLiteral("Lock"),
                    {QVariant::fromValue(QList<QDBusObjectPath>{QDBusObjectPath(loginCollection)})});
    return reply.type() == QDBusMessage::ReplyMessage;
}

bool unlockLogin()
{
    // Has to precede the call that carries the secret, since Qt cannot marshal an unregistered
    // type.
    qDBusRegisterMetaType<KeyringSecret>();
    // The answer holds an output value and then the session's object path, hence the check for two
    // arguments and the use of the second.
    const auto opened =
        callSecrets(QStringLiteral("org.freedesktop.Secret.Service"), QStringLiteral("OpenSession"),
                    {QStringLiteral("plain"), QVariant::fromValue(QDBusVariant(QString()))});
    if (opened.type() != QDBusMessage::ReplyMessage || opened.arguments().size() < 2)
        return false;
    // A "plain" session carries secrets unencrypted, so there are no cipher parameters to fill in.
    const KeyringSecret master{qdbus_cast<QDBusObjectPath>(opened.arguments()[1]),
                               {},
                               QByteArrayLiteral("tarvelock-test"),
                               QStringLiteral("text/plain")};
    // This interface is GNOME Keyring's own and not part of the Secret Service standard, so the
    // unlock works with that daemon only.
    const auto reply =
        callSecrets(QStringLiteral("org.gnome.keyring.InternalUnsupportedGuiltRiddenInterface"),
                    QStringLiteral("UnlockWithMasterPassword"),
                    {QVariant::fromValue(QDBusObjectPath(loginCollection)), QVariant::fromValue(master)});
    return reply.type() == QDBusMessage::ReplyMessage;
}

// Succeeds only when the script ends within 30 s with exit code 0; a script that cannot be started
// counts as a failure.
bool restartKeyring()
{
    QProcess restart;
    restart.start(QStringLiteral(TARVELOCK_TEST_SUPPORT_DIR "/restart-keyring"), {});
    return restart.waitForFinished(30000) && restart.exitCode() == 0;
}

// At login the keyring is often unlocked after the programs started with the session: a client
// that found it locked shows the device it may hold and signs in by itself once it opens, with
// nobody pressing anything. The first row is the login's order of things: the same daemon
// unlocked 10 s after the start.
TEST_F(EndToEndTest, AKeyringUnlockedAfterTheStartEndsSignedInWithoutAnyAction)
{
    struct Row {
        const char* name;
        int unlockAfterMs;
        std::function<bool()> unlock;
    };
    const Row rows[] = {
        {"the same daemon unlocked", 10000, unlockLogin},
        {"another daemon in its place", 0, restartKeyring},
    };
    startPanel({QStringLiteral("--interval"), QStringLiteral("1"), QStringLiteral("--auto-approve")});
    signIn();
    // Each row must end with exactly this record, which shows that the stored device was taken up
    // again and not replaced by a new sign-in.
    const auto stored = keychainRecord();
    ASSERT_TRUE(stored);
    // The refresh puts the Member into the settings, from where a model that finds the keyring
    // locked can still show it.
    await([&] { return model->refresh(); });
    ASSERT_TRUE(model->member());
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // The old model is gone before the lock, and the new one starts with the collection
        // already locked, so it never sees the record at its start.
        model.reset();
        ASSERT_TRUE(lockLogin());
        startModel();
        EXPECT_FALSE(model->device());
        EXPECT_TRUE(model->keychainLocked());
        EXPECT_TRUE(model->member()) << "the Member last seen stands for the locked device";
        model->beginSignIn();
        EXPECT_EQ(model->signIn(), SignIn::idle()) << "no sign-in over the record the keyring holds";

        bool unlocked = false;
        QElapsedTimer sinceUnlock;
        // Fires inside the wait below, once the event loop runs. The clock starts after the unlock
        // has returned, so the printed time leaves out the unlocking itself.
        QTimer::singleShot(row.unlockAfterMs, [&] {
            unlocked = row.unlock();
            sinceUnlock.start();
        });
        // The limit is counted from the start of the wait, so the row's delay is added to it: 40 s
        // for the first row and 30 s for the second.
        EXPECT_TRUE(waitUntil([&] { return model->device().has_value(); }, row.unlockAfterMs + 30000));
        EXPECT_TRUE(unlocked);
        if (sinceUnlock.isValid())
            std::cout << row.name << ": signed in " << sinceUnlock.elapsed() << " ms after the unlock"
                      << std::endl;
        EXPECT_EQ(model->device(), stored);
        EXPECT_FALSE(model->keychainLocked());
        EXPECT_EQ(keychainRecord(), stored);
    }
}

// Every fault the local Panel plays ends the sign-in at rest, with the text the model gives.
// Each row runs in a fresh model against a fresh local Panel; the expiries are as short as the
// one-second poll interval allows.
struct FaultRow {
    // Ends up in the test's name, so it must be unique and consist of letters, digits and
    // underscores.
    const char* name;
    QStringList flags;
    SignIn expected;
};

// Faults differ in how they end a sign-in. A server error or an HTML answer fails it with a
// message of its own, while malformed JSON during polling does not: with a poll each second and a
// life of 2 s, that row ends by expiry.
std::vector<FaultRow> faultRows()
{
    const auto expired = SignIn::failed(AppModel::signInExpired());
    // Expected for a server error at the start and while polling alike. The text is written out,
    // so new wording in the app has to be repeated here.
    const auto panelFailed = SignIn::failed(QStringLiteral("The Panel failed to handle the request."));
    return {
        {"ServerErrorOnStart",
         {QStringLiteral("--fault"), QStringLiteral("server-error"), QStringLiteral("--fault-on"),
          QStringLiteral("start")},
         panelFailed},
        {"ServerErrorWhilePolling",
         {QStringLiteral("--fault"), QStringLiteral("server-error"), QStringLiteral("--fault-on"),
          QStringLiteral("token")},
         panelFailed},
        {"HtmlOnStart",
         {QStringLiteral("--fault"), QStringLiteral("html"), QStringLiteral("--fault-on"),
          QStringLiteral("start")},
         SignIn::failed(AppModel::userMessage(
             std::make_exception_ptr(PanelProblem::fromAnswer(502, QByteArrayLiteral("<html>")))))},
        {"MalformedJsonWhilePollingThenExpiry",
         {QStringLiteral("--fault"), QStringLiteral("malformed-json"), QStringLiteral("--fault-on"),
          QStringLiteral("token"), QStringLiteral("--expires-in"), QStringLiteral("2")},
         expired},
        // One "slow_down" stretches the next wait to 6 s, past the expiry.
        {"SlowDownStormUntilExpiry",
         {QStringLiteral("--fault"), QStringLiteral("slow-down-storm"), QStringLiteral("--fault-on"),
          QStringLiteral("token"), QStringLiteral("--expires-in"), QStringLiteral("2")},
         expired},
        {"ExpiryDuringTheWait", {QStringLiteral("--expires-in"), QStringLiteral("1")}, expired},
        {"Denied", {QStringLiteral("--auto-deny")}, SignIn::failed(AppModel::signInDenied())},
        {"SlowAnswersThenApproved",
         {QStringLiteral("--auto-approve"), QStringLiteral("--delay-ms"), QStringLiteral("200")},
         SignIn::idle()},
    };
}

// Each row gets its own fixture, and the inherited TearDown signs out a row that ends signed in.
class EndToEndFaultTest : public EndToEndTest, public testing::WithParamInterface<FaultRow> {};

TEST_P(EndToEndFaultTest, EndsTheSignInAtRest)
{
    const FaultRow& row = GetParam();
    startPanel(QStringList{QStringLiteral("--interval"), QStringLiteral("1")} + row.flags);
    model->beginSignIn();
    ASSERT_TRUE(waitUntil([&] { return isResting(model->signIn()); }, 60000)) << "stuck";
    EXPECT_EQ(model->signIn().kind(), row.expected.kind());
    EXPECT_EQ(model->signIn().message().toStdString(), row.expected.message().toStdString());
}

// Names each case after its row, as in PanelFaults/EndToEndFaultTest.EndsTheSignInAtRest/Denied,
// where GoogleTest would otherwise use the index.
INSTANTIATE_TEST_SUITE_P(PanelFaults, EndToEndFaultTest, testing::ValuesIn(faultRows()),
                         [](const testing::TestParamInfo<FaultRow>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
