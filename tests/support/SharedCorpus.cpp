/*
 * Looks up a path under the corpora folder of TARVELOCK_SHARED_DIR, giving none when the variable
 * is empty or the path does not exist.
 */
#include "tests/support/SharedCorpus.h"

#include <QDir>
#include <QFileInfo>

namespace tarvelock::test {

std::optional<QString> sharedCorpus(const QString& relativePath)
{
    const auto root = qEnvironmentVariable("TARVELOCK_SHARED_DIR");
    if (root.isEmpty())
        return std::nullopt;
    const auto path = QDir(root).filePath(QStringLiteral("corpora/") + relativePath);
    if (!QFileInfo::exists(path))
        return std::nullopt;
    return path;
}

} // namespace tarvelock::test
