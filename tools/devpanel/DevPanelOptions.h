#pragma once

#include <QString>
#include <QStringList>
#include <set>

#include <optional>

namespace tarvelock::devpanel {

// What the local Panel does: where it listens, how it paces sign-ins, how approvals happen
// and which faults it plays, so tests and demos can choose every answer the client may meet.
struct DevPanelOptions {
    enum class Approval { manual, autoApprove, autoDeny };
    enum class Fault { none, serverError, html, malformedJson, slowDownStorm };
    enum class Operation { startSignIn, pollToken, removeDevice };

    quint16 port = 0;
    int intervalSeconds = 5;
    // Absent: sign-ins carry no "expires_at" and never expire.
    std::optional<int> expiresInSeconds = 600;
    Approval approval = Approval::manual;
    int approveAfterSeconds = 0;
    int delayMilliseconds = 0;
    Fault fault = Fault::none;
    int faultStatus = 500;
    std::set<Operation> faultOperations{Operation::startSignIn, Operation::pollToken,
                                        Operation::removeDevice};
    QString eventsFile;
    // Bounds on what a client can make the Panel hold: one request body, and the usage events
    // kept (the oldest go first).
    qsizetype maxBodyBytes = 64 * 1024;
    int maxEvents = 1000;
    QString coordinatorURL;
    bool sendPanelURL = true;
    bool quiet = false;

    bool faultsApplyTo(Operation operation) const { return faultOperations.count(operation) > 0; }

    // Reads the command line; on a bad value gives the message to print instead.
    static DevPanelOptions fromArguments(const QStringList& arguments, QString* error);
};

} // namespace tarvelock::devpanel
