#pragma once

#include "tests/panel-views/PanelHarness.h"
#include "tests/support/WaitUntil.h"

#include "TarvelockApp/Views/MenuPanel.h"

#include <QImage>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace tarvelock::test {

// Sample records of a small Network.
Member sampleMember();
Device sampleDevice(const std::string& name, bool online = true,
                    std::optional<Connection> connection = std::nullopt,
                    const std::string& address = "100.64.0.2");
Service sampleService(const std::string& name, std::optional<std::string> url = std::nullopt);
// A status with this Mac, three Devices and two Services, one of them a link.
EngineStatus sampleStatus();

// A menu panel over a harness. The panel is shown on the offscreen screen, so that it polls,
// lays itself out and paints as it would in its window.
class PanelFixture : public testing::Test {
protected:
    void TearDown() override;

    // Signed in with the tunnel at `status`; with a stored Member unless told otherwise.
    void signIn(VPNStatus status = VPNStatus::connected, bool withMember = true);
    MenuPanel& makePanel();
    // The panel as it looks now; written to $TARVELOCK_PANEL_PNG/<name>.png when that is set.
    QImage render(const QString& name);
    // Lets the posted layout and paint requests run.
    static void settle();

    template<typename T = QWidget> T* find(const QString& name) const
    {
        return panel ? panel->findChild<T*>(name) : nullptr;
    }
    // Shown on screen: the widget and all its parents up to the panel are visible.
    bool shows(const QString& name) const;

    std::unique_ptr<PanelHarness> harness = std::make_unique<PanelHarness>();
    int settingsOpened = 0;
    int quits = 0;
    std::unique_ptr<MenuPanel> panel;
};

} // namespace tarvelock::test
