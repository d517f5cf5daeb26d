/*
 * Runs an AppModel against in-memory fakes, with test-controlled time and a scripted HTTP server.
 * The model gets its clocks and sleep from FakeTime and its HTTP answers from FakePanel, while
 * messages to the tunnel provider go to a replier set on the fake session. Panel requests and
 * provider commands are written to one shared log, so a test can check their order across both.
 * Sleeps and held answers are coroutines that poll flags in the fakes, so teardown must release
 * them before the fakes go away.
 */
#include "ModelFixture.h"

#include "TarvelockCore/Sleep.h"
#include "TarvelockCore/TaskHandle.h"

#include "platform/fake/FakeSystemExtensionRequest.h"

#include <QCoreApplication>
#include <QJsonDocument>

namespace tarvelock::test {

namespace {

constexpr std::uint64_t oneMillisecond = 1'000'000;

QString commandOf(const QByteArray& message)
{
    return QJsonDocument::fromJson(message).object().value(QStringLiteral("cmd")).toString();
}

// The reply is taken by value so that the coroutine owns it, whatever happens to the caller's
// copy.
QCoro::Task<std::optional<Bytes>> answerWith(std::optional<QByteArray> reply)
{
    co_return reply;
}

} // namespace

void drain()
{
    // A fixed number of turns, because one resumed task may queue work for a later turn, while
    // polling waits would keep an "until idle" loop going forever.
    for (int turn = 0; turn < 50; ++turn)
        QCoreApplication::processEvents(QEventLoop::AllEvents);
}

SleepFunction FakeTime::sleep()
{
    // The returned function keeps a pointer to this clock, so the clock must outlive every holder.
    // In the fixture, time is declared before model and is therefore destroyed after it.
    return [this](double seconds, CancelToken token) { return doSleep(seconds, std::move(token)); };
}

QCoro::Task<> FakeTime::doSleep(double seconds, CancelToken token)
{
    // Like the real sleep, a cancelled task fails here at once; a superseded sign-in may call in
    // after its test has ended, and must then touch nothing.
    token.throwIfCancelled();
    sleeps.append(seconds);
    ++m_waiting;
    try {
        co_await sleepFor(std::uint64_t(0), token);
        // The budget is read again on each poll, so a test can raise or reset it while sleeps
        // wait. Nothing suspends between this check and the decrement below: if three sleeps wait
        // and the budget becomes 1, the first to wake takes it and the other two see 0 again.
        while (budget && *budget <= 0)
            co_await sleepFor(oneMillisecond, token);
    } catch (...) {
        // A cancelled sleep leaves the count too, or TearDown would wait for it in vain. It moves
        // neither clock and uses no budget.
        --m_waiting;
        throw;
    }
    --m_waiting;
    if (budget)
        --*budget;
    // Each completed sleep adds its full length, so two overlapping sleeps of 5 seconds move the
    // clocks by 10. The wall clock drops fractions of a millisecond; the steady clock keeps them.
    wall = wall.addMSecs(qint64(seconds * 1000));
    steady += seconds;
}

FakePanel::Answer FakePanel::json(const QJsonObject& object, int status)
{
    return {status, QJsonDocument(object).toJson(QJsonDocument::Compact), std::nullopt};
}

FakePanel::Answer FakePanel::problem(int status, const QString& code, const QString& detail)
{
    return json(QJsonObject{{QStringLiteral("code"), code},
                            {QStringLiteral("title"), QStringLiteral("Problem")},
                            {QStringLiteral("detail"), detail}},
                status);
}

FakePanel::Answer FakePanel::failure(URLError::Code code)
{
    return {0, {}, code};
}

QJsonObject FakePanel::signInStart(const QString& deviceCode, qint64 interval,
                                   std::optional<QDateTime> expiresAt, const QString& verification)
{
    QJsonObject object{{QStringLiteral("device_code"), deviceCode},
                       {QStringLiteral("user_code"), QStringLiteral("WDJB-MJHT")},
                       {QStringLiteral("verification_url"), verification},
                       {QStringLiteral("interval"), interval}};
    // Without a date the key is left out altogether. Converting to UTC makes the text end in Z, as
    // in 2025-03-01T12:00:00Z.
    if (expiresAt)
        object.insert(QStringLiteral("expires_at"), expiresAt->toUTC().toString(Qt::ISODate));
    return object;
}

QJsonObject FakePanel::credentials(std::optional<QString> panelURL)
{
    QJsonObject object{{QStringLiteral("device_id"), QStringLiteral("device-42")},
                       {QStringLiteral("coordinator_url"), QStringLiteral("https://coordinator.test")},
                       {QStringLiteral("auth_key"), QStringLiteral("auth-key-secret")},
                       {QStringLiteral("device_token"), QStringLiteral("device-token-secret")}};
    if (panelURL)
        object.insert(QStringLiteral("panel_url"), *panelURL);
    return object;
}

QCoro::Task<HttpSession::Result> FakePanel::send(HttpRequest request, CancelToken token)
{
    token.throwIfCancelled();
    // Recorded before any answer is chosen, so count() already includes the current request. A
    // request cancelled before this point leaves no trace.
    requests.append(request);
    if (request.url.toString() == collector) {
        const auto event = QJsonDocument::fromJson(request.body.value_or(QByteArray())).object();
        if (log)
            log->append(QStringLiteral("event ") + event.value(QStringLiteral("event")).toString());
        co_return reply({204, {}, std::nullopt}, request);
    }
    const auto path = request.url.path();
    if (log)
        log->append(QString::fromLatin1(request.method) + QLatin1Char(' ') + path);
    if (path.endsWith(u"/device-sign-ins/token")) {
        // The first request gives index 0. With two answers, the third request gives min(2, 1) =
        // 1, the last one again. The list must not be empty. The answer is copied before the hold,
        // so later changes to the list do not affect it.
        const auto answer = tokens.at(std::min(qsizetype(count(path) - 1), tokens.size() - 1));
        // An answer on its way arrives even when the caller has given up on it.
        while (holdTokens)
            co_await sleepFor(oneMillisecond, CancelToken());
        co_return reply(answer, request);
    }
    if (path.endsWith(u"/device-sign-ins")) {
        // Unlike a token answer, start is read only after the hold ends, so a test may still
        // change it meanwhile.
        while (holdStart)
            co_await sleepFor(oneMillisecond, CancelToken());
        co_return reply(start, request);
    }
    if (path.endsWith(u"/engine/device"))
        co_return reply(removal, request);
    if (const auto page = pages.constFind(request.url.toString()); page != pages.constEnd())
        co_return reply(*page, request);
    co_return reply({404, {}, std::nullopt}, request);
}

HttpSession::Result FakePanel::reply(const Answer& answer, const HttpRequest& request)
{
    // Thrown inside the send coroutine, so the caller meets it when awaiting the result.
    if (answer.failure)
        throw URLError(*answer.failure);
    HttpResponse response;
    response.statusCode = answer.status;
    response.url = request.url;
    response.headers = {{QByteArrayLiteral("Content-Type"), QByteArrayLiteral("application/json")}};
    return {answer.body, response};
}

int FakePanel::count(const QString& path) const
{
    // Matches the end of the path and ignores the method: "/device-sign-ins" does not count
    // requests to "/device-sign-ins/token".
    return int(std::count_if(requests.begin(), requests.end(),
                             [&](const HttpRequest& request) { return request.url.path().endsWith(path); }));
}

QStringList FakePanel::events() const
{
    QStringList names;
    for (const auto& request : requests) {
        if (request.url.toString() == collector)
            names.append(QJsonDocument::fromJson(request.body.value_or(QByteArray()))
                             .object()
                             .value(QStringLiteral("event"))
                             .toString());
    }
    return names;
}

void ModelFixture::SetUp()
{
    // Needed on every set-up, since restart() brings a new panel whose log is null.
    panel->log = &log;
    model = makeModel();
}

void ModelFixture::TearDown()
{
    // Held answers ignore cancellation, so only clearing these flags ends them. Dropping the
    // budget likewise lets waiting sleeps finish.
    panel->holdTokens = false;
    panel->holdStart = false;
    time.budget.reset();
    model.reset();
    drain();
    ASSERT_TRUE(waitUntil([&] { return time.waiting() == 0; }));
}

void ModelFixture::restart()
{
    TearDown();
    // Shared fakes are replaced, while the plain members are emptied in place. The clocks,
    // analyticsEndpoint and signOutStopTimeout keep their values for the next model.
    keychain = std::make_shared<FakeKeychain>();
    keychainWatch = std::make_shared<FakeKeychainWatch>();
    defaults = std::make_shared<FakeUserDefaults>();
    preferences.profiles.clear();
    preferences.calls.clear();
    extensions.submitted.clear();
    panel = std::make_shared<FakePanel>();
    opener = std::make_shared<FakeUrlOpener>();
    profileSession.reset();
    time.sleeps.clear();
    windowOpens = 0;
    windowCloses = 0;
    statusReply.reset();
    log.clear();
    SetUp();
}

QStringList ModelFixture::modelWrites() const
{
    QStringList writes = defaults->writes;
    writes.removeIf(
        [](const QString& key) { return key != AppModel::memberKey && key != AppModel::addressKey; });
    return writes;
}

std::unique_ptr<AppModel> ModelFixture::makeModel()
{
    AppModelDependencies dependencies;
    dependencies.tunnel = std::make_unique<TunnelController>(preferences, center, extensions, time.sleep(),
                                                             [this] { return time.steady; });
    dependencies.keychain = keychain;
    dependencies.keychainWatch = keychainWatch;
    dependencies.defaults = defaults;
    dependencies.http = panel;
    dependencies.host = host;
    dependencies.urlOpener = opener;
    dependencies.pasteboard = pasteboard;
    dependencies.keyboard = keyboard;
    dependencies.loginItems = loginItems;
    dependencies.appearance = appearance;
    dependencies.now = [this] { return time.wall; };
    dependencies.sleep = time.sleep();
    // Copied when the model is built, so a change takes effect only with the next makeModel() or
    // restart().
    dependencies.signOutStopTimeout = signOutStopTimeout;
    dependencies.openSignInWindow = [this] { ++windowOpens; };
    dependencies.closeSignInWindow = [this] { ++windowCloses; };
    dependencies.analyticsEndpoint = analyticsEndpoint;
    dependencies.analyticsSiteID = QStringLiteral("7");
    return std::make_unique<AppModel>(std::move(dependencies));
}

QString ModelFixture::addProfile(VPNStatus status)
{
    VPNProtocol protocol;
    protocol.providerBundleIdentifier = providerID;
    protocol.serverAddress = QStringLiteral("stored.panel.test");
    const auto id = preferences.addProfile(protocol, QStringLiteral("Tarvelock"));
    profileSession = preferences.session(id);
    profileSession->setStatus(status);
    profileSession->replier = [this](QByteArray message, CancelToken) {
        const auto command = commandOf(message);
        log.append(QStringLiteral("cmd ") + command);
        // statusReply is read when the message arrives, so a test can change it after adding the
        // profile. Other commands get no reply.
        return answerWith(command == u"status" ? statusReply : std::nullopt);
    };
    return id;
}

FakeTunnelProviderSession& ModelFixture::session()
{
    if (const auto& manager = model->tunnel().manager())
        return *std::static_pointer_cast<FakeTunnelProviderSession>(manager->connection());
    if (profileSession)
        return *profileSession;
    // A model that saved no profile fails the test here rather than crashing the whole run.
    ADD_FAILURE() << "the model holds no tunnel profile";
    // Static, because the caller receives a reference that must stay valid after the return.
    static FakeVPNStatusNotificationCenter noCenter;
    static FakeTunnelProviderSession none(noCenter);
    return none;
}

void ModelFixture::launch()
{
    model->start();
    ASSERT_TRUE(waitUntil([&] { return model->tunnel().observer().has_value(); }));
    drain();
}

void ModelFixture::activateExtension()
{
    TaskHandle::start([this](CancelToken) -> QCoro::Task<> { co_await model->tunnel().activateExtension(); });
    // Checked without turning the event loop: the request must already be submitted when start()
    // returns, and last() needs an entry.
    ASSERT_FALSE(extensions.submitted.empty());
    extensions.last().finish(SystemExtensionRequestResult::completed);
    ASSERT_TRUE(waitUntil([&] { return model->tunnel().extensionState() == ExtensionState::ready(); }));
}

StoredDevice ModelFixture::storeDevice(const QString& panelURL)
{
    StoredDevice device{panelURL, QStringLiteral("device-7"), QStringLiteral("stored-token-secret")};
    keychain->items.push_back(
        {{TokenStore::appService, TokenStore::deviceAccount, std::nullopt, true}, device.encode()});
    return device;
}

QStringList ModelFixture::commands() const
{
    QStringList found;
    for (const auto& entry : log) {
        // "cmd status" yields "status"; a message without a readable "cmd" was logged as "cmd "
        // and yields an empty entry.
        if (entry.startsWith(u"cmd "))
            found.append(entry.mid(4));
    }
    return found;
}

} // namespace tarvelock::test
