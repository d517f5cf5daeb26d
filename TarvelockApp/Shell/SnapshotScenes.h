#pragma once

#include "TarvelockApp/Model/AppModel.h"

#include <QString>

class QWidget;

namespace tarvelock {

// The states a snapshot can show, each the model's published fields over the sample data and
// the view that draws them.
class SnapshotScenes {
public:
    enum class View { menuPanel, signIn, settings };

    SnapshotScenes() = delete;

    // Scene names are compared exactly; a name that is none of them shows the connected panel.
    static AppModel::Sample sample(const QString& scene);
    static View view(const QString& scene);
    // Shows the scene's sample on `model` and builds the view that draws it.
    static QWidget* build(AppModel& model, const QString& scene);
};

} // namespace tarvelock
