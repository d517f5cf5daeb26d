#pragma once

namespace tarvelock {

// How long the client waits for each kind of answer from the tunnel service. No call relies on
// the bus's default of 25 seconds: a service that is stopped or stuck must not hold a step of
// the client for longer than the step can afford, and sign-out in particular has to end.
struct TunnelServiceTimeouts {
    // A profile is a small record the service keeps on local disk. The first call of a session
    // may also wait for the bus to start the service, so this is generous for a local answer.
    static constexpr int defaultProfileCallMs = 5000;
    // Start and Stop only hand the request over; the tunnel then moves on its own.
    static constexpr int defaultTunnelCallMs = 5000;
    // Activate and AnswerReplacement only register the request; its outcome comes as signals,
    // with no time limit, since the user may take as long as they like to approve.
    static constexpr int defaultActivationCallMs = 5000;
    // A provider message: a status reply of 100,000 Devices has to be built and carried.
    static constexpr int defaultMessageMs = 10000;

    int profileCallMs = defaultProfileCallMs;
    int tunnelCallMs = defaultTunnelCallMs;
    int activationCallMs = defaultActivationCallMs;
    int messageMs = defaultMessageMs;
};

} // namespace tarvelock
