#pragma once

#include <QString>

namespace tarvelock {

// What the simulator does besides behaving well, for tests and demos. Each field is set by the
// command-line flag or the Simulator.Configure key of the same name.
struct SimulatorBehaviour {
    enum class Reply { normal, garbage, none, oversized };

    bool requireApproval = false;    // "require-approval": activation waits for Approve
    bool finishAfterRestart = false; // "finish-after-restart": activation result 1
    QString failActivation;          // "fail-activation": activation fails with this text
    QString refuseStart;             // "refuse-start": starts fail with this text
    Reply reply = Reply::normal;     // "reply": normal, garbage, none or oversized (beyond the cap)
    int replyDelayMs = 0;            // "reply-delay-ms": status answers wait this long
    int listDelayMs = 0;             // "list-delay-ms": ListProfiles answers wait this long
    int connectDelayMs = 150;        // "connect-delay-ms": connecting to connected
    int stopDelayMs = 50;            // "stop-delay-ms": disconnecting to disconnected
    int devices = -1;                // "devices": generated Devices, -1 keeps the scenario's

    // Applies one setting; false when the key or the value is not understood.
    bool set(const QString& key, const QString& value);
};

} // namespace tarvelock
