#pragma once

#include "TarvelockApp/Model/AppModel.h"
#include "tests/support/WaitUntil.h"

#include "TarvelockCore/URLError.h"

#include "platform/HttpSession.h"
#include "platform/fake/FakeAppearance.h"
#include "platform/fake/FakeHostInfo.h"
#include "platform/fake/FakeKeyboardModifiers.h"
#include "platform/fake/FakeKeychain.h"
#include "platform/fake/FakeKeychainWatch.h"
#include "platform/fake/FakeLoginItems.h"
#include "platform/fake/FakePasteboard.h"
#include "platform/fake/FakeSystemExtensionManager.h"
#include "platform/fake/FakeTunnelProviderSession.h"
#include "platform/fake/FakeUrlOpener.h"
#include "platform/fake/FakeUserDefaults.h"
#include "platform/fake/FakeVPNPreferences.h"
#include "platform/fake/FakeVPNStatusNotificationCenter.h"

#include <QDateTime>
#include <QJsonObject>
#include <QStringList>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>

// Readable texts in failure messages.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace tarvelock {

inline void PrintTo(const SignIn& state, std::ostream* out)
{
    static const char* const names[] = {"idle", "starting", "showingCode", "connecting", "failed"};
    *out << names[int(state.kind())];
    if (state.start())
        *out << " " << state.start()->deviceCode.toStdString();
    if (state.kind() == SignIn::Case::failed)
        *out << " \"" << state.message().toStdString() << '"';
}

} // namespace tarvelock

namespace tarvelock::test {

// Lets every task that is ready run to its next real wait.
void drain();

// A wall clock and a steady clock that only the injected sleep moves. Sleeps complete at once
// (in a later turn of the event loop) unless a budget is set: then only that many complete and
// the others wait until the budget grows or their task is cancelled.
class FakeTime {
public:
    QDateTime wall = QDateTime(QDate(2025, 3, 1), QTime(12, 0), QTimeZone::utc());
    double steady = 1000;
    QList<double> sleeps;
    std::optional<int> budget;

    SleepFunction sleep();
    QCoro::Task<> doSleep(double seconds, CancelToken token);
    int waiting() const { return m_waiting; }

private:
    int m_waiting = 0;
};

// The Panel and the usage collector behind the HTTP session. Each operation answers with what
// the test set; token answers are used in order and the last one repeats. Every request is
// logged, so that tests can check what went out and in which order.
class FakePanel final : public HttpSession {
public:
    static inline const QString collector = QStringLiteral("https://collector.test/events");

    struct Answer {
        int status = 200;
        QByteArray body;
        std::optional<URLError::Code> failure;
    };

    static Answer json(const QJsonObject& object, int status = 200);
    static Answer problem(int status, const QString& code, const QString& detail);
    static Answer failure(URLError::Code code);
    static QJsonObject
    signInStart(const QString& deviceCode = QStringLiteral("device-code-1"), qint64 interval = 5,
                std::optional<QDateTime> expiresAt = std::nullopt,
                const QString& verification = QStringLiteral("https://panel.test/verify?c=1"));
    static QJsonObject
    credentials(std::optional<QString> panelURL = QStringLiteral("https://issued.panel.test"));

    QCoro::Task<Result> send(HttpRequest request, CancelToken token) override;

    Answer start = json(signInStart());
    QList<Answer> tokens{problem(400, QStringLiteral("authorization_pending"), QStringLiteral("Waiting."))};
    Answer removal{204, {}, std::nullopt};
    // Answers for other URLs, by the whole URL; any other request gets 404.
    QMap<QString, Answer> pages;
    // While set, token answers wait (as a request already on its way does, whatever the caller's
    // cancellation) until it is cleared.
    bool holdTokens = false;
    // The same for the answer that starts a sign-in.
    bool holdStart = false;

    QList<HttpRequest> requests;
    QStringList* log = nullptr;

    int count(const QString& path) const;
    QStringList events() const;

private:
    Result reply(const Answer& answer, const HttpRequest& request);
};

class ModelFixture : public testing::Test {
protected:
    static inline const QString providerID = QStringLiteral("world.orvane.tarvelock.tunnel");

    void SetUp() override;
    void TearDown() override;

    std::unique_ptr<AppModel> makeModel();
    // Ends the model and starts over with empty fakes, for one row of a table.
    void restart();
    // The writes to the user defaults of the keys the model owns.
    QStringList modelWrites() const;
    // Saves a profile of this client whose connection shows the status.
    QString addProfile(VPNStatus status);
    // The connection of the client's profile as the tunnel controller holds it.
    FakeTunnelProviderSession& session();
    // Starts the model and waits until its launch has subscribed to the tunnel.
    void launch();
    // Makes the provider active, so that starts do not wait for an approval.
    void activateExtension();
    StoredDevice storeDevice(const QString& panelURL = QStringLiteral("https://stored.panel.test"));
    // The "cmd" of every message the provider received.
    QStringList commands() const;
    std::optional<QByteArray> statusReply;
    // Sign-out's stop time-out for the next model made; none keeps the standard one.
    std::optional<double> signOutStopTimeout;

    QStringList log;
    FakeVPNStatusNotificationCenter center;
    FakeVPNPreferences preferences{center};
    FakeSystemExtensionManager extensions;
    FakeTime time;
    std::shared_ptr<FakePanel> panel = std::make_shared<FakePanel>();
    std::shared_ptr<FakeKeychain> keychain = std::make_shared<FakeKeychain>();
    std::shared_ptr<FakeKeychainWatch> keychainWatch = std::make_shared<FakeKeychainWatch>();
    std::shared_ptr<FakeUserDefaults> defaults = std::make_shared<FakeUserDefaults>();
    std::shared_ptr<FakeHostInfo> host = std::make_shared<FakeHostInfo>();
    std::shared_ptr<FakeUrlOpener> opener = std::make_shared<FakeUrlOpener>();
    std::shared_ptr<FakePasteboard> pasteboard = std::make_shared<FakePasteboard>();
    std::shared_ptr<FakeKeyboardModifiers> keyboard = std::make_shared<FakeKeyboardModifiers>();
    std::shared_ptr<FakeLoginItems> loginItems = std::make_shared<FakeLoginItems>();
    std::shared_ptr<FakeAppearance> appearance = std::make_shared<FakeAppearance>();
    // The collector the model is built with; empty builds a model that sends no usage events.
    QString analyticsEndpoint = FakePanel::collector;
    std::shared_ptr<FakeTunnelProviderSession> profileSession;
    int windowOpens = 0;
    int windowCloses = 0;
    std::unique_ptr<AppModel> model;
};

} // namespace tarvelock::test
