/*
 * Maps a scene name to the model fields and the view of one picture. The name is matched once for
 * each, with separate fallbacks: "settings" takes the connected fields, while "signed-out" and
 * "disconnected" take the panel. Building a scene replaces what the given model shows.
 */
#include "TarvelockApp/Shell/SnapshotScenes.h"

#include "TarvelockApp/Shell/SampleData.h"
#include "TarvelockApp/Views/MenuPanel.h"
#include "TarvelockApp/Views/SettingsView.h"
#include "TarvelockApp/Views/SignInView.h"

#include "TarvelockKit/Json/Utf8.h"

namespace tarvelock {

AppModel::Sample SnapshotScenes::sample(const QString& scene)
{
    if (scene == QLatin1String("signed-out"))
        return {std::nullopt, SignIn::idle(), std::nullopt, std::nullopt, std::nullopt, false};
    if (scene == QLatin1String("disconnected"))
        return {SampleData::device(),         SignIn::idle(), std::nullopt, SampleData::member(),
                QStringLiteral("100.64.0.7"), false};
    if (scene == QLatin1String("sign-in"))
        return {std::nullopt, SignIn::showingCode(SampleData::signInStart()),
                std::nullopt, std::nullopt,
                std::nullopt, false};

    // Member and address come from the sample status where it has them, so that the fields agree
    // with each other; the fixed values only fill gaps.
    const auto& status = SampleData::engineStatus();
    return {SampleData::device(),
            SignIn::idle(),
            status,
            status.member ? *status.member : SampleData::member(),
            status.thisDevice ? fromUtf8(status.thisDevice->address) : QStringLiteral("100.64.0.7"),
            true};
}

SnapshotScenes::View SnapshotScenes::view(const QString& scene)
{
    if (scene == QLatin1String("sign-in"))
        return View::signIn;
    if (scene == QLatin1String("settings"))
        return View::settings;
    return View::menuPanel;
}

QWidget* SnapshotScenes::build(AppModel& model, const QString& scene)
{
    // The fields go in first, so the view's constructor already finds the scene's state. The
    // widget gets no parent here, so the caller must own it.
    model.showSample(sample(scene));
    switch (view(scene)) {
    case View::signIn:
        return new SignInView(model);
    case View::settings:
        return new SettingsView(model, false);
    case View::menuPanel:
        break;
    }
    // The panel's actions do nothing in a picture.
    return new MenuPanel(model, model.tunnel(), MenuPanelActions{[] {}, [] {}});
}

} // namespace tarvelock
