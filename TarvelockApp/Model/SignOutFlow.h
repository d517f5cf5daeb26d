#pragma once

#include "TarvelockKit/Store/StoredDevice.h"

#include <QCoroTask>

namespace tarvelock {

class AppModel;

// The sign-out: tells the engine or the Panel, removes the tunnel's profile and then forgets
// the device, within its time limits whatever fails. Part of the model that owns it, and used
// only through `AppModel::signOut`.
class SignOutFlow {
public:
    // The whole of a sign-out, the Panel's share of it and the engine's (the command, the wait
    // for approval and the wait for the tunnel's stop), in seconds.
    struct Limits {
        double whole;
        double panel;
        double stop;
    };

    SignOutFlow(AppModel& model, Limits limits);

    QCoro::Task<> run();

private:
    // Asks the Panel to remove the device, within the Panel's share; failures are dropped.
    QCoro::Task<> removeFromPanel(StoredDevice stored);

    AppModel& m_model;
    Limits m_limits;
};

} // namespace tarvelock
