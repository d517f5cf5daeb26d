#pragma once

#include "TarvelockApp/Model/AppModel.h"

#include "TarvelockCore/TaskHandle.h"

#include "platform/fake/FakeAppearance.h"
#include "platform/fake/FakeHostInfo.h"
#include "platform/fake/FakeHttpSession.h"
#include "platform/fake/FakeKeyboardModifiers.h"
#include "platform/fake/FakeKeychain.h"
#include "platform/fake/FakeLoginItems.h"
#include "platform/fake/FakePasteboard.h"
#include "platform/fake/FakeSystemExtensionManager.h"
#include "platform/fake/FakeTunnelProviderSession.h"
#include "platform/fake/FakeUrlOpener.h"
#include "platform/fake/FakeUserDefaults.h"
#include "platform/fake/FakeVPNPreferences.h"
#include "platform/fake/FakeVPNStatusNotificationCenter.h"

#include <memory>
#include <optional>

namespace tarvelock::test {

// An app model over fakes in the states the menu panel shows: signed in or not, a stored Member
// and address, a tunnel status, an extension state and an engine status as the provider's reply.
// Usable from tests and from benchmarks alike; every wait runs the event loop.
class PanelHarness {
public:
    static inline const QString collector = QStringLiteral("https://collector.test/events");

    // Builds the model; `analyticsEndpoint` empty gives a build without a usage collector.
    explicit PanelHarness(QString analyticsEndpoint = collector);
    ~PanelHarness();

    AppModel& model() const { return *m_model; }
    TunnelController& tunnel() const { return m_model->tunnel(); }

    // Before start(): what the keychain and the user defaults hold at launch.
    void storeDevice(const QString& panelURL = QStringLiteral("https://stored.panel.test"));
    void storeMember(const Member& member);
    void storeAddress(const QString& address);
    // Runs the launch sequence with the tunnel at `status`, until it follows the tunnel.
    bool start(VPNStatus status = VPNStatus::disconnected);

    // Moves the tunnel and waits until the model has seen it.
    bool setStatus(VPNStatus status);
    // Makes the provider answer status commands with `status` and waits for one refresh.
    bool giveStatus(const EngineStatus& status);
    bool giveStatusBytes(const QByteArray& json);
    bool needApproval();
    bool failActivation(const QString& message);

    FakeVPNStatusNotificationCenter center;
    FakeVPNPreferences preferences{center};
    FakeSystemExtensionManager extensions;
    std::shared_ptr<FakeKeychain> keychain = std::make_shared<FakeKeychain>();
    std::shared_ptr<FakeUserDefaults> defaults = std::make_shared<FakeUserDefaults>();
    std::shared_ptr<FakeHttpSession> http;
    std::shared_ptr<FakeUrlOpener> opener = std::make_shared<FakeUrlOpener>();
    std::shared_ptr<FakePasteboard> pasteboard = std::make_shared<FakePasteboard>();
    std::shared_ptr<FakeAppearance> appearance = std::make_shared<FakeAppearance>();
    std::shared_ptr<FakeTunnelProviderSession> session;
    std::optional<QByteArray> statusReply;

private:
    bool activate();

    std::unique_ptr<AppModel> m_model;
    // An activation still waiting for the user when the harness ends is cancelled.
    TaskHandle m_activation;
};

} // namespace tarvelock::test
