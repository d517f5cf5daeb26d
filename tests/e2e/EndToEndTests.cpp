#include "TarvelockApp/Model/AppModel.h"
#include "tests/support/WaitUntil.h"

#include "TarvelockKit/Panel/PanelProblem.h"
#include "TarvelockKit/Store/TokenStore.h"

#include "platform/fake/FakeUrlOpener.h"
#include "platform/linux/DBusSystemExtensionManager.h"
#include "platform/linux/DBusVPNPreferences.h"
#include "platform/linux/DBusVPNStatusNotificationCenter.h"
#include "platform/linux/LinuxHostInfo.h"
#include "platform/linux/SettingsUserDefaults.h"
#include "platform/linux/http/CurlHttpSession.h"
#include "platform/linux/keychain/SecretServiceKeychain.h"

#include "TarvelockKit/Core/TaskHandle.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDeadlineTimer>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace tarvelock;

namespace {

// Real services and processes on a shared machine; give them time.
bool waitUntil(const std::function<bool()>& condition, int milliseconds = 20000)
{
    return test::waitUntil(condition, milliseconds);
}

void await(std::function<QCoro::Task<>()> body)
{
    bool done = false;
    TaskHandle::start([&](CancelToken) -> QCoro::Task<> {
        co_await body();
        done = true;
    });
    ASSERT_TRUE(waitUntil([&] { return done; }));
}

bool isResting(const SignIn& state)
{
    return state.kind() == SignIn::Case::idle || state.kind() == SignIn::Case::failed;
}

// The local Panel as its own process, with the flags of one test.
class LocalPanel {
public:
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
        while (!m_process.canReadLine() && !deadline.hasExpired())
            m_process.waitForReadyRead(int(deadline.remainingTime()));
        m_url = QString::fromUtf8(m_process.readLine()).trimmed();
    }

    ~LocalPanel()
    {
        m_process.kill();
        m_process.waitForFinished(5000);
    }

    const QString& url() const { return m_url; }

    // The request counts and sign-ins the Panel reports about itself; it shows no secret.
    QJsonObject state()
    {
        QNetworkAccessManager manager;
        auto* reply = manager.get(QNetworkRequest(QUrl(m_url + QStringLiteral("/control/state"))));
        waitUntil([&] { return reply->isFinished(); }, 10000);
        const auto object = QJsonDocument::fromJson(reply->readAll()).object();
        reply->deleteLater();
        return object;
    }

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
        defaults->setString(AppModel::panelURLKey, panel->url());

        AppModelDependencies dependencies;
        dependencies.tunnel = std::make_unique<TunnelController>(preferences, center, extensions);
        dependencies.keychain = keychain;
        dependencies.defaults = defaults;
        dependencies.http = CurlHttpSession::shared();
        dependencies.host = std::make_shared<LinuxHostInfo>();
        dependencies.urlOpener = opener;
        dependencies.analyticsEndpoint = panel->url() + QStringLiteral("/collect");
        dependencies.analyticsSiteID = QStringLiteral("1");
        model = std::make_unique<AppModel>(std::move(dependencies));
        QObject::connect(&model->tunnel(), &TunnelController::statusChanged,
                         [this](VPNStatus status) { statuses.append(status); });
        model->start();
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
            model->setBusy(true);
            await([&] { return model->signOut(); });
        }
        model.reset();
    }

    void signIn()
    {
        model->beginSignIn();
        ASSERT_TRUE(waitUntil([&] { return isResting(model->signIn()); }, 60000));
        ASSERT_EQ(model->signIn(), SignIn::idle()) << model->signIn().message().toStdString();
        ASSERT_TRUE(waitUntil([&] { return model->tunnel().status() == VPNStatus::connected; }));
    }

    std::optional<StoredDevice> keychainRecord()
    {
        auto store = TokenStore::forApp(*keychain);
        return store.load();
    }

    QTemporaryDir config;
    DBusVPNStatusNotificationCenter center;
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

    const bool before = model->engine()->allowIncoming;
    await([&] { return model->setAllowIncoming(!before); });
    EXPECT_EQ(model->engine()->allowIncoming, !before);
    await([&] { return model->setAllowIncoming(before); });
    EXPECT_EQ(model->engine()->allowIncoming, before);

    const auto removalsBefore = panel->requests("remove_device");
    model->setBusy(true);
    await([&] { return model->signOut(); });
    EXPECT_FALSE(model->busy());
    EXPECT_FALSE(keychainRecord());
    EXPECT_FALSE(model->tunnel().manager());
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

    statuses.clear();
    model->setBusy(true);
    await([&] { return model->signOut(); });
    EXPECT_EQ(panel->requests("remove_device"), 1);
    EXPECT_EQ(statuses.count(VPNStatus::connecting), 1) << "one sign-out start";
    EXPECT_FALSE(statuses.contains(VPNStatus::connected));
    EXPECT_FALSE(model->tunnel().manager());
    EXPECT_FALSE(keychainRecord());
    EXPECT_FALSE(model->busy());
}

// Every fault the local Panel plays ends the sign-in at rest, with the text the model gives.
// Each row runs in a fresh model against a fresh local Panel; the expiries are as short as the
// one-second poll interval allows.
struct FaultRow {
    const char* name;
    QStringList flags;
    SignIn expected;
};

std::vector<FaultRow> faultRows()
{
    const auto expired = SignIn::failed(AppModel::signInExpired());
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

INSTANTIATE_TEST_SUITE_P(PanelFaults, EndToEndFaultTest, testing::ValuesIn(faultRows()),
                         [](const testing::TestParamInfo<FaultRow>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
