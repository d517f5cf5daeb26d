/*
 * Gives the panel tests sample records and a menu panel shown over a harness. signIn fills the
 * harness's stores and launches its model, makePanel builds the panel on that model, and render
 * and shows then read the panel. render needs a panel made before it.
 */
#include "tests/panel-views/PanelFixture.h"

#include "TarvelockApp/Style/StyleAppearance.h"

#include <QCoreApplication>
#include <QDir>

namespace tarvelock::test {

Member sampleMember()
{
    return {"Ada Lovelace", "ada@example.com", std::nullopt};
}

Device sampleDevice(const std::string& name, bool online, std::optional<Connection> connection,
                    const std::string& address)
{
    return {name, name + ".ada.example.net", address, "linux", online, connection, std::nullopt};
}

Service sampleService(const std::string& name, std::optional<std::string> url)
{
    return {name, name + ".ada.example.net", "100.64.0.20", "http", std::move(url)};
}

EngineStatus sampleStatus()
{
    EngineStatus status;
    status.state = "Running";
    status.signedIn = true;
    status.networkDomain = "ada.example.net";
    status.member = sampleMember();
    status.thisDevice = sampleDevice("this-mac", true, std::nullopt, "100.64.0.1");
    status.devices = {sampleDevice("studio", true, Connection::direct, "100.64.0.2"),
                      sampleDevice("phone", true, Connection::relayed, "100.64.0.13"),
                      sampleDevice("nas", false, std::nullopt, "100.64.0.104")};
    status.services = {sampleService("grafana", "https://grafana.ada.example.net:3000/d/home"),
                       sampleService("printer")};
    return status;
}

void PanelFixture::TearDown()
{
    // The panel was built on the harness's model and tunnel, so it goes first. The held appearance
    // is shared by the whole process and would otherwise carry over into the next test.
    panel.reset();
    harness.reset();
    StyleAppearance::shared().hold(std::nullopt);
}

void PanelFixture::signIn(VPNStatus status, bool withMember)
{
    harness->storeDevice();
    if (withMember)
        harness->storeMember(sampleMember());
    ASSERT_TRUE(harness->start(status));
}

MenuPanel& PanelFixture::makePanel()
{
    MenuPanelActions actions{[this] { ++settingsOpened; }, [this] { ++quits; }};
    panel = std::make_unique<MenuPanel>(harness->model(), harness->tunnel(), std::move(actions));
    panel->show();
    EXPECT_TRUE(waitUntil([&] { return panel->isVisible(); }));
    QCoreApplication::processEvents();
    return *panel;
}

void PanelFixture::settle()
{
    // Handling one event can post another, such as a paint after a layout, so several turns run.
    for (int turn = 0; turn < 5; ++turn)
        QCoreApplication::processEvents();
}

QImage PanelFixture::render(const QString& name)
{
    settle();
    const QImage image = panel->grab().toImage();
    const QString folder = qEnvironmentVariable("TARVELOCK_PANEL_PNG");
    if (!folder.isEmpty()) {
        QDir().mkpath(folder);
        image.save(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
    }
    return image;
}

bool PanelFixture::shows(const QString& name) const
{
    // isVisibleTo ignores whether the panel itself is hidden, hence the second check. An unknown
    // name or no panel gives null, which ends the expression before the panel is used.
    const QWidget* widget = find(name);
    return widget && widget->isVisibleTo(panel.get()) && panel->isVisible();
}

} // namespace tarvelock::test
