/*
 * Answers questions about the computer and the build from local sources: a machine-info file, Qt's
 * system queries, a compile-time macro and a Qt resource. Where a source has nothing to give, the
 * optional answers are empty rather than an error. Only the path and the licence text are kept, so
 * computerName() reads the file again on each call.
 */
#include "platform/linux/LinuxHostInfo.h"

#include <QFile>
#include <QLocale>
#include <QSysInfo>

namespace tarvelock {

namespace {

// machine-info is a list of shell-style assignments: a value may be quoted with ' or " and,
// outside single quotes, a backslash takes the next character as it is.
QString unquote(const QString& raw)
{
    QString value;
    QChar quote;
    // For example, "Den's \"box\"" with its outer double quotes becomes Den's "box": a quote of
    // the other kind is kept as text while one is open. A quote left open ends with the input.
    for (qsizetype i = 0; i < raw.size(); ++i) {
        const QChar c = raw[i];
        if (!quote.isNull() && c == quote) {
            quote = QChar();
        } else if (quote.isNull() && (c == u'"' || c == u'\'')) {
            quote = c;
        } else if (c == u'\\' && quote != u'\'' && i + 1 < raw.size()) {
            // Stepping over the escaped character keeps an escaped quote from closing the value; a
            // backslash at the very end has nothing to escape and is kept.
            value += raw[++i];
        } else {
            value += c;
        }
    }
    return value;
}

} // namespace

LinuxHostInfo::LinuxHostInfo()
    : LinuxHostInfo(QStringLiteral("/etc/machine-info"))
{
}

LinuxHostInfo::LinuxHostInfo(QString machineInfoPath)
    : m_machineInfoPath(std::move(machineInfoPath))
{
}

std::optional<QString> LinuxHostInfo::prettyHostName(const QByteArray& machineInfo)
{
    std::optional<QString> found;
    for (const auto& rawLine : machineInfo.split('\n')) {
        const auto line = QString::fromUtf8(rawLine).trimmed();
        const QString prefix = QStringLiteral("PRETTY_HOSTNAME=");
        if (line.startsWith(prefix)) {
            const auto value = unquote(line.mid(prefix.size())).trimmed();
            // The last assignment wins, as in a shell, so an empty one after a filled one gives
            // none.
            found = value.isEmpty() ? std::nullopt : std::optional<QString>(value);
        }
    }
    return found;
}

std::optional<QString> LinuxHostInfo::computerName() const
{
    QFile file(m_machineInfoPath);
    if (file.open(QIODevice::ReadOnly)) {
        // At most 64 KiB are read, which bounds the work whatever the path points to.
        if (auto pretty = prettyHostName(file.read(64 * 1024)))
            return pretty;
    }
    const auto hostName = QSysInfo::machineHostName();
    if (hostName.isEmpty())
        return std::nullopt;
    return hostName;
}

QString LinuxHostInfo::osVersion() const
{
    return QSysInfo::prettyProductName();
}

QString LinuxHostInfo::localeIdentifier() const
{
    return QLocale::system().name();
}

std::optional<QString> LinuxHostInfo::bundleVersion() const
{
#ifdef TARVELOCK_VERSION
    const auto version = QStringLiteral(TARVELOCK_VERSION);
    if (!version.isEmpty())
        return version;
#endif
    return std::nullopt;
}

QString LinuxHostInfo::licenseText() const
{
    // Read once per process: the text is part of the binary and does not change.
    static const QString text = [] {
        QFile file(QStringLiteral(":/tarvelock/Licenses.txt"));
        if (!file.open(QIODevice::ReadOnly))
            return QString();
        return QString::fromUtf8(file.readAll());
    }();
    return text;
}

} // namespace tarvelock
