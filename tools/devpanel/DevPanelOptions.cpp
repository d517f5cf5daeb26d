/*
 * Turns the command line into a DevPanelOptions value. Parsing runs in stages: syntax and help
 * first, then the numbers, the approval mode, the fault and the operations it applies to. The
 * first stage that fails stores a message in the error string and returns default options, so a
 * caller has to look at the message before it uses the result. The declared defaults pass through
 * the same checks as typed values.
 */
#include "tools/devpanel/DevPanelOptions.h"

#include <QCommandLineParser>

namespace tarvelock::devpanel {

namespace {

// Reads a decimal integer of at least the given minimum. Text that is no number or does not fit an
// int gives nothing, so "5s", an empty value and "3000000000" are all refused. Upper limits are
// left to the caller.
std::optional<int> readCount(const QCommandLineParser& parser, const QString& name, int minimum)
{
    bool ok = false;
    const int value = parser.value(name).toInt(&ok);
    if (!ok || value < minimum)
        return std::nullopt;
    return value;
}

} // namespace

// The error pointer must not be null: it is written on every path, with a message when parsing
// stops early and with an empty string on success.
DevPanelOptions DevPanelOptions::fromArguments(const QStringList& arguments, QString* error)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("A local Panel on 127.0.0.1 for tests and demos."));
    parser.addHelpOption();
    // Entries with a value name, such as "N", take an argument; those without one are plain flags.
    // The last string, where present, is the default that value() returns for an option not given,
    // so it should agree with the member defaults in the header.
    parser.addOptions({
        {QStringLiteral("port"), QStringLiteral("Port to listen on; 0 picks a free one."),
         QStringLiteral("N"), QStringLiteral("0")},
        {QStringLiteral("interval"), QStringLiteral("Seconds between token polls."), QStringLiteral("S"),
         QStringLiteral("5")},
        {QStringLiteral("expires-in"), QStringLiteral("Seconds until a sign-in expires."),
         QStringLiteral("S"), QStringLiteral("600")},
        {QStringLiteral("no-expiry"), QStringLiteral("Sign-ins carry no expiry.")},
        {QStringLiteral("auto-approve"), QStringLiteral("Approve every sign-in without the approval page.")},
        {QStringLiteral("approve-after"),
         QStringLiteral("With --auto-approve, approve S seconds after the start."), QStringLiteral("S"),
         QStringLiteral("0")},
        {QStringLiteral("auto-deny"), QStringLiteral("Deny every sign-in.")},
        {QStringLiteral("delay-ms"), QStringLiteral("Answer the Panel operations after N milliseconds."),
         QStringLiteral("N"), QStringLiteral("0")},
        {QStringLiteral("fault"),
         QStringLiteral("Fault to play: none, server-error, html, malformed-json, slow-down-storm."),
         QStringLiteral("KIND"), QStringLiteral("none")},
        {QStringLiteral("fault-status"), QStringLiteral("HTTP status of server-error answers."),
         QStringLiteral("N"), QStringLiteral("500")},
        {QStringLiteral("fault-on"),
         QStringLiteral("Operations the fault and the delay apply to: start, token, remove (comma list)."),
         QStringLiteral("LIST"), QStringLiteral("start,token,remove")},
        {QStringLiteral("events-file"),
         QStringLiteral("Also append each usage event to FILE as a JSON line."), QStringLiteral("FILE")},
        {QStringLiteral("max-body-bytes"), QStringLiteral("Refuse request bodies over N bytes with 413."),
         QStringLiteral("N"), QStringLiteral("65536")},
        {QStringLiteral("max-events"), QStringLiteral("Keep at most N usage events, dropping the oldest."),
         QStringLiteral("N"), QStringLiteral("1000")},
        {QStringLiteral("coordinator-url"), QStringLiteral("Coordinator URL handed to approved devices."),
         QStringLiteral("URL")},
        {QStringLiteral("no-panel-url"), QStringLiteral("Leave \"panel_url\" out of the credentials.")},
        {QStringLiteral("quiet"), QStringLiteral("Print nothing but the base URL.")},
    });
    // parse() reports a bad command line to the caller, whereas process() would print and exit. It
    // takes the first argument for the program name and skips it.
    if (!parser.parse(arguments)) {
        *error = parser.errorText();
        return {};
    }
    // Help travels the same way as an error, so the caller prints the text and does not start with
    // the default options.
    if (parser.isSet(QStringLiteral("help"))) {
        *error = parser.helpText();
        return {};
    }

    DevPanelOptions options;
    const auto port = readCount(parser, QStringLiteral("port"), 0);
    const auto interval = readCount(parser, QStringLiteral("interval"), 1);
    const auto expiresIn = readCount(parser, QStringLiteral("expires-in"), 1);
    const auto approveAfter = readCount(parser, QStringLiteral("approve-after"), 0);
    const auto delay = readCount(parser, QStringLiteral("delay-ms"), 0);
    const auto faultStatus = readCount(parser, QStringLiteral("fault-status"), 100);
    const auto maxBody = readCount(parser, QStringLiteral("max-body-bytes"), 0);
    const auto maxEvents = readCount(parser, QStringLiteral("max-events"), 1);
    // Each value is tested for presence before it is dereferenced, which the order of the
    // conditions guarantees. The upper limits are applied here: a port of 70000 passes readCount
    // but stops at this point. A bad value is refused even if another flag makes it irrelevant,
    // such as "--expires-in 0" next to "--no-expiry".
    if (!port || *port > 65535 || !interval || !expiresIn || !approveAfter || !delay || !faultStatus ||
        *faultStatus > 599 || !maxBody || !maxEvents) {
        *error = QStringLiteral("A numeric option is out of range.");
        return {};
    }
    // The range check above makes this narrowing lossless.
    options.port = quint16(*port);
    options.intervalSeconds = *interval;
    // The flag wins over any number given with --expires-in.
    options.expiresInSeconds = parser.isSet(QStringLiteral("no-expiry")) ? std::nullopt : expiresIn;
    options.approveAfterSeconds = *approveAfter;
    options.delayMilliseconds = *delay;
    options.faultStatus = *faultStatus;
    options.maxBodyBytes = *maxBody;
    options.maxEvents = *maxEvents;

    const bool approve = parser.isSet(QStringLiteral("auto-approve"));
    const bool deny = parser.isSet(QStringLiteral("auto-deny"));
    // Checked before the choice below, which would otherwise let approval win silently.
    if (approve && deny) {
        *error = QStringLiteral("--auto-approve and --auto-deny exclude each other.");
        return {};
    }
    options.approval = approve ? Approval::autoApprove : deny ? Approval::autoDeny : Approval::manual;

    const QString fault = parser.value(QStringLiteral("fault"));
    if (fault == QLatin1String("none"))
        options.fault = Fault::none;
    else if (fault == QLatin1String("server-error"))
        options.fault = Fault::serverError;
    else if (fault == QLatin1String("html"))
        options.fault = Fault::html;
    else if (fault == QLatin1String("malformed-json"))
        options.fault = Fault::malformedJson;
    else if (fault == QLatin1String("slow-down-storm"))
        options.fault = Fault::slowDownStorm;
    else {
        *error = QStringLiteral("Unknown fault: %1").arg(fault);
        return {};
    }

    // The set starts with all three operations, so it is emptied before the list is read;
    // otherwise "--fault-on token" would still hit start and remove. The option's default names
    // all three and fills it again. An empty list leaves the set empty, and then neither fault nor
    // delay applies to anything.
    options.faultOperations.clear();
    for (const QString& name :
         parser.value(QStringLiteral("fault-on")).split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        // Spaces around a name are accepted, as in "start, token". A part made of spaces alone is
        // not skipped by the split and is refused as unknown.
        const QString trimmed = name.trimmed();
        if (trimmed == QLatin1String("start"))
            options.faultOperations.insert(Operation::startSignIn);
        else if (trimmed == QLatin1String("token"))
            options.faultOperations.insert(Operation::pollToken);
        else if (trimmed == QLatin1String("remove"))
            options.faultOperations.insert(Operation::removeDevice);
        else {
            *error = QStringLiteral("Unknown operation in --fault-on: %1").arg(trimmed);
            return {};
        }
    }

    options.eventsFile = parser.value(QStringLiteral("events-file"));
    options.coordinatorURL = parser.value(QStringLiteral("coordinator-url"));
    options.sendPanelURL = !parser.isSet(QStringLiteral("no-panel-url"));
    options.quiet = parser.isSet(QStringLiteral("quiet"));
    // Clears whatever the caller's string held before, so that an old message is not taken for a
    // failure.
    error->clear();
    return options;
}

} // namespace tarvelock::devpanel
