#include "TarvelockApp/Shell/LaunchArguments.h"

namespace tarvelock {

LaunchArguments LaunchArguments::parse(const QStringList& arguments)
{
    LaunchArguments result;
    result.dark = arguments.contains(QStringLiteral("--dark"));
    const auto at = arguments.indexOf(QStringLiteral("--snapshot"));
    if (at >= 0 && at + 2 < arguments.size())
        result.snapshot = Snapshot{arguments[at + 1], arguments[at + 2]};
    // A whole snapshot is drawn as it always was; "--help" or "--version" beside it are other
    // words, like any the normal launch ignores.
    for (qsizetype i = 1; i < arguments.size() && !result.snapshot && !result.answer; ++i) {
        if (arguments[i] == QLatin1String("--help"))
            result.answer = Answer::help;
        else if (arguments[i] == QLatin1String("--version"))
            result.answer = Answer::version;
    }
    return result;
}

LaunchArguments LaunchArguments::parse(int argc, const char* const* argv)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    return parse(arguments);
}

} // namespace tarvelock
