#include "platform/linux/XdgAutostartLoginItems.h"

#include "platform/linux/FileWrites.h"

#include "TarvelockCore/Error.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace tarvelock {

namespace {

const QString errorDomain = QStringLiteral("SMAppServiceErrorDomain");
constexpr long long failedCode = 1;

[[noreturn]] void fail(const QString& what, const QString& reason)
{
    throw Error(errorDomain, failedCode, what + QStringLiteral(" (") + reason + QStringLiteral(")"));
}

// A string value of a desktop entry: backslash, newline, tab and carriage return escaped.
QString stringValue(const QString& text)
{
    QString value;
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '\\':
            value += QStringLiteral("\\\\");
            break;
        case '\n':
            value += QStringLiteral("\\n");
            break;
        case '\t':
            value += QStringLiteral("\\t");
            break;
        case '\r':
            value += QStringLiteral("\\r");
            break;
        default:
            value += c;
        }
    }
    return value;
}

} // namespace

XdgAutostartLoginItems::XdgAutostartLoginItems(QString executablePath)
    : XdgAutostartLoginItems(std::move(executablePath),
                             QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
{
}

XdgAutostartLoginItems::XdgAutostartLoginItems(QString executablePath, const QString& configDirectory)
    : m_executablePath(std::move(executablePath))
    , m_entryPath(QDir(configDirectory).filePath(QStringLiteral("autostart/tarvelock.desktop")))
{
}

QString XdgAutostartLoginItems::execValue(const QString& program)
{
    // The program is one quoted argument, so that spaces and the shell's reserved characters in
    // the path stay part of it; inside the quotes ", `, $ and \ take a backslash. A % would start
    // a field code, so it is doubled. Then the value gets the escapes of every string value,
    // which come first when the entry is read.
    QString quoted = QStringLiteral("\"");
    for (const QChar c : program) {
        if (c == u'"' || c == u'`' || c == u'$' || c == u'\\')
            quoted += u'\\';
        if (c == u'%')
            quoted += u'%';
        quoted += c;
    }
    quoted += u'"';

    return stringValue(quoted);
}

void XdgAutostartLoginItems::registerApp()
{
    const QString what = QStringLiteral("The login item could not be saved");
    const QString folder = QFileInfo(m_entryPath).absolutePath();
    if (const auto failure = FileWrites::makeFolders(folder, 0700); !failure.isEmpty())
        fail(what, failure);
    const QString entry = QStringLiteral("[Desktop Entry]\n"
                                         "Type=Application\n"
                                         "Name=Tarvelock\n"
                                         "Exec=%1\n"
                                         "TryExec=%2\n"
                                         "Terminal=false\n"
                                         "X-GNOME-Autostart-enabled=true\n")
                              .arg(execValue(m_executablePath), stringValue(m_executablePath));
    if (const auto failure = FileWrites::replace(m_entryPath, entry.toUtf8(), 0644); !failure.isEmpty())
        fail(what, failure);
}

void XdgAutostartLoginItems::unregisterApp()
{
    QFile file(m_entryPath);
    if (file.exists() && !file.remove())
        fail(QStringLiteral("The login item could not be removed"), file.errorString());
}

bool XdgAutostartLoginItems::isEnabled() const
{
    QFile file(m_entryPath);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    // The desktop starts an entry that names a program and is not hidden; an empty or cut-off
    // file starts nothing, so it is not enabled either.
    bool inMainGroup = false;
    bool hasProgram = false;
    while (!file.atEnd()) {
        const auto line = QString::fromUtf8(file.readLine()).trimmed();
        if (line.startsWith(u'[')) {
            inMainGroup = line == QStringLiteral("[Desktop Entry]");
            continue;
        }
        const auto equals = line.indexOf(u'=');
        if (!inMainGroup || equals <= 0)
            continue;
        const auto key = line.left(equals).trimmed();
        const auto value = line.mid(equals + 1).trimmed();
        if (key == QStringLiteral("Hidden") && value == QStringLiteral("true"))
            return false;
        if (key == QStringLiteral("Exec") && !value.isEmpty())
            hasProgram = true;
    }
    return hasProgram;
}

} // namespace tarvelock
