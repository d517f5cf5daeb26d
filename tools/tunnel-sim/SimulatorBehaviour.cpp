/*
 * Maps a textual key and value to one field of the behaviour. The parse helpers write their output
 * only once the value is accepted, so a refused setting leaves the field as it was.
 */
#include "SimulatorBehaviour.h"

namespace tarvelock {

namespace {

bool parseFlag(const QString& value, bool& out)
{
    if (value == QLatin1String("1") || value == QLatin1String("true")) {
        out = true;
        return true;
    }
    if (value == QLatin1String("0") || value == QLatin1String("false")) {
        out = false;
        return true;
    }
    return false;
}

// Accepts whole numbers from lowest up to 100 million; "abc", "1.5" and an empty string are
// refused.
bool parseCount(const QString& value, int& out, int lowest)
{
    bool ok = false;
    const int number = value.toInt(&ok);
    if (!ok || number < lowest || number > 100'000'000)
        return false;
    out = number;
    return true;
}

} // namespace

bool SimulatorBehaviour::set(const QString& key, const QString& value)
{
    if (key == QLatin1String("require-approval"))
        return parseFlag(value, requireApproval);
    if (key == QLatin1String("finish-after-restart"))
        return parseFlag(value, finishAfterRestart);
    // The two text settings take any value. An empty one switches the failure off again, since the
    // simulator tests them with isEmpty.
    if (key == QLatin1String("fail-activation")) {
        failActivation = value;
        return true;
    }
    if (key == QLatin1String("refuse-start")) {
        refuseStart = value;
        return true;
    }
    // An unknown word returns before the shared return below, with the earlier reply kind still in
    // place.
    if (key == QLatin1String("reply")) {
        if (value == QLatin1String("normal"))
            reply = Reply::normal;
        else if (value == QLatin1String("garbage"))
            reply = Reply::garbage;
        else if (value == QLatin1String("none"))
            reply = Reply::none;
        else if (value == QLatin1String("oversized"))
            reply = Reply::oversized;
        else
            return false;
        return true;
    }
    if (key == QLatin1String("reply-delay-ms"))
        return parseCount(value, replyDelayMs, 0);
    if (key == QLatin1String("list-delay-ms"))
        return parseCount(value, listDelayMs, 0);
    if (key == QLatin1String("connect-delay-ms"))
        return parseCount(value, connectDelayMs, 0);
    if (key == QLatin1String("stop-delay-ms"))
        return parseCount(value, stopDelayMs, 0);
    // The one count that may be -1, which stands for no count of its own.
    if (key == QLatin1String("devices"))
        return parseCount(value, devices, -1);
    return false;
}

} // namespace tarvelock
