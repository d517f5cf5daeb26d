/*
 * Runs the simulated tunnel service as a command-line process on the session bus, or on the system
 * bus with --system. Options are turned into a behaviour and an engine status before the bus is
 * touched, so a bad value ends the run with nothing registered. The simulator then loads its
 * profiles and takes its bus name, and the event loop serves calls until the application quits.
 */
#include "SimulatedStatus.h"
#include "SimulatorBehaviour.h"
#include "TunnelSimulator.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>

#include <cstdio>
#include <stdexcept>

using namespace tarvelock;

namespace {

// An unset and an empty XDG_STATE_HOME both read as empty and fall back to the home directory.
// With XDG_STATE_HOME=/tmp/s the result is /tmp/s/tarvelock-tunnel-sim. The path is only composed
// here, not created.
QString defaultStateDirectory()
{
    auto base = qEnvironmentVariable("XDG_STATE_HOME");
    if (base.isEmpty())
        base = QDir::home().filePath(QStringLiteral(".local/state"));
    return QDir(base).filePath(QStringLiteral("tarvelock-tunnel-sim"));
}

// Returns the exit code, so that main can report a problem and leave in one statement.
int fail(const QString& problem)
{
    std::fprintf(stderr, "tarvelock-tunnel-sim: %s\n", qPrintable(problem));
    return 1;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("tarvelock-tunnel-sim"));

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("The reference tunnel service, with a simulated provider."));
    parser.addHelpOption();
    const QCommandLineOption system(QStringLiteral("system"), QStringLiteral("Serve on the system bus."));
    const QCommandLineOption stateDir(QStringLiteral("state-dir"),
                                      QStringLiteral("Where the profiles are kept."), QStringLiteral("DIR"));
    const QCommandLineOption scenario(
        QStringLiteral("scenario"), QStringLiteral("Engine status JSON to report."), QStringLiteral("FILE"));
    parser.addOptions({system, stateDir, scenario});
    // Each first name doubles as the key given to SimulatorBehaviour::set, so an option added here
    // needs a key that set accepts. Entries without a value name are plain flags.
    const QCommandLineOption behaviourOptions[] = {
        {QStringLiteral("devices"), QStringLiteral("Generate N more Devices."), QStringLiteral("N")},
        {QStringLiteral("require-approval"), QStringLiteral("Activation waits for Simulator.Approve.")},
        {QStringLiteral("finish-after-restart"), QStringLiteral("Activation finishes with result 1.")},
        {QStringLiteral("fail-activation"), QStringLiteral("Activation fails with TEXT."),
         QStringLiteral("TEXT")},
        {QStringLiteral("refuse-start"), QStringLiteral("Starts fail with TEXT."), QStringLiteral("TEXT")},
        {QStringLiteral("reply"), QStringLiteral("Status answers: normal, garbage, none or oversized."),
         QStringLiteral("MODE")},
        {QStringLiteral("reply-delay-ms"), QStringLiteral("Status answers wait MS."), QStringLiteral("MS")},
        {QStringLiteral("list-delay-ms"), QStringLiteral("Profile lists wait MS."), QStringLiteral("MS")},
        {QStringLiteral("connect-delay-ms"), QStringLiteral("Connecting lasts MS."), QStringLiteral("MS")},
        {QStringLiteral("stop-delay-ms"), QStringLiteral("Disconnecting lasts MS."), QStringLiteral("MS")},
    };
    for (const auto& option : behaviourOptions)
        parser.addOption(option);
    // Exits the process itself for --help or an unknown option, so the code below sees only
    // parsed, known options.
    parser.process(app);

    SimulatorBehaviour behaviour;
    for (const auto& option : behaviourOptions) {
        const auto name = option.names().constFirst();
        if (!parser.isSet(option))
            continue;
        // A flag has no value to read, so it is passed as "1": --require-approval becomes
        // set("require-approval", "1"), while --devices 5 becomes set("devices", "5"). If an
        // option is repeated, the last value counts.
        const auto value = option.valueName().isEmpty() ? QStringLiteral("1") : parser.value(option);
        if (!behaviour.set(name, value))
            return fail(QStringLiteral("the value of --%1 is not understood").arg(name));
    }

    // The optional lets the status be built inside the try block and still be in scope when the
    // simulator takes it.
    std::optional<SimulatedStatus> status;
    try {
        status = parser.isSet(scenario) ? SimulatedStatus::fromFile(parser.value(scenario))
                                        : SimulatedStatus::sample();
    } catch (const std::runtime_error& error) {
        return fail(QString::fromStdString(error.what()));
    }

    auto bus = parser.isSet(system) ? QDBusConnection::systemBus() : QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return fail(QStringLiteral("no D-Bus connection: ") + bus.lastError().message());
    // Moves the status out, so it must not be read after this. Declared after app, the simulator
    // is destroyed before it.
    TunnelSimulator simulator(bus, parser.isSet(stateDir) ? parser.value(stateDir) : defaultStateDirectory(),
                              std::move(*status), behaviour);
    QString problem;
    if (!simulator.start(&problem))
        return fail(problem);
    // The service lives only as long as its bus: a private test bus that ends takes it along.
    bus.connect(QString(), QStringLiteral("/org/freedesktop/DBus/Local"),
                QStringLiteral("org.freedesktop.DBus.Local"), QStringLiteral("Disconnected"), &app,
                SLOT(quit()));
    return app.exec();
}
