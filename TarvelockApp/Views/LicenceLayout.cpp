#include "TarvelockApp/Views/LicenceLayout.h"

#include <QStringList>

#include <algorithm>

namespace tarvelock {

namespace {

// A line that a fill column broke is long; a heading, a name or a copyright line is short.
constexpr qsizetype brokenLineLength = 50;
constexpr qsizetype shortestRule = 10;

bool isRule(const QString& line)
{
    const QString trimmed = line.trimmed();
    if (trimmed.size() < shortestRule)
        return false;
    const QChar mark = trimmed.front();
    if (mark != u'=' && mark != u'-' && mark != u'_' && mark != u'*')
        return false;
    return std::all_of(trimmed.begin(), trimmed.end(), [mark](QChar c) { return c == mark; });
}

// Where a paragraph goes on: a line that does not open a block of its own (indented, a list
// item, a rule) after a line broken at the fill column.
bool continues(const QString& previous, const QString& line)
{
    if (previous.isEmpty() || line.isEmpty() || isRule(previous) || isRule(line))
        return false;
    if (line.front().isSpace() || previous.trimmed().size() < brokenLineLength)
        return false;
    return !line.startsWith(QLatin1String("Copyright"));
}

} // namespace

QString LicenceLayout::reflow(const QString& text, int columns)
{
    const QStringList lines = text.split(QLatin1Char('\n'));
    QStringList shown;
    QString previous;
    for (const QString& line : lines) {
        if (isRule(line)) {
            shown.append(QString(std::max(1, columns), line.trimmed().front()));
        } else if (continues(previous, line) && !shown.isEmpty()) {
            shown.last() += QLatin1Char(' ') + line.trimmed();
        } else {
            shown.append(line);
        }
        previous = line;
    }
    return shown.join(QLatin1Char('\n'));
}

} // namespace tarvelock
