#include "platform/linux/PlatformModule.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <dlfcn.h>

#include <cstdio>

namespace tarvelock {

namespace {

// A program of the build tree loads the build tree's modules; an installed one those of the
// folder installed beside it. The path is spelled out, so nothing else is searched.
QString moduleDirectory()
{
    const auto program = QFile::symLinkTarget(QStringLiteral("/proc/self/exe"));
    if (program.isEmpty() || program.startsWith(QStringLiteral(TARVELOCK_BUILD_DIR "/")))
        return QStringLiteral(TARVELOCK_MODULE_BUILD_DIR);
    return QDir::cleanPath(QFileInfo(program).path() + QStringLiteral("/" TARVELOCK_MODULE_PATH_FROM_BINARY));
}

} // namespace

void* PlatformModule::entry(const char* file, const char* symbol, QString& error)
{
    static const auto directory = moduleDirectory();
    const auto path = QFile::encodeName(directory + QLatin1Char('/') + QLatin1String(file));
    void* handle = dlopen(path.constData(), RTLD_NOW | RTLD_LOCAL);
    void* found = nullptr;
    if (!handle) {
        error = QStringLiteral("The client's module %1 could not be loaded: %2")
                    .arg(QString::fromLatin1(file), QString::fromLocal8Bit(dlerror()));
    } else if (!(found = dlsym(handle, symbol))) {
        error = QStringLiteral("The client's module %1 has no entry %2.")
                    .arg(QString::fromLatin1(file), QString::fromLatin1(symbol));
        dlclose(handle);
    }
    if (!found)
        std::fprintf(stderr, "tarvelock: %s\n", qPrintable(error));
    return found;
}

} // namespace tarvelock
