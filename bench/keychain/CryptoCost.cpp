// Loads one crypto probe (a module of this folder) into a process that maps what the client maps
// at start through Qt D-Bus (libdbus, libsystemd and with it libgcrypt), runs it once and prints
// the resident KiB before and after, then the mapped files whose resident KiB grew.
//   crypto_cost PROBE.so

#include <QCoreApplication>
#include <QDBusMessage>
#include <QFile>
#include <QMap>

#include <dlfcn.h>

#include <cstdio>

namespace {

// Resident KiB of each mapped file (by its path; anonymous memory as [anon]) and in all.
QMap<QByteArray, long> residentByFile()
{
    QMap<QByteArray, long> resident;
    QFile smaps(QStringLiteral("/proc/self/smaps"));
    if (!smaps.open(QIODevice::ReadOnly))
        return resident;
    QByteArray key;
    const auto lines = smaps.readAll().split('\n');
    for (const auto& line : lines) {
        const auto fields = line.simplified().split(' ');
        if (fields.size() >= 5 && fields[0].contains('-') && !fields[0].endsWith(':')) {
            key = fields.size() >= 6 ? fields[5] : QByteArray("[anon]");
        } else if (fields.size() >= 2 && fields[0] == "Rss:") {
            resident[key] += fields[1].toLong();
            resident["(all)"] += fields[1].toLong();
        }
    }
    return resident;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: crypto_cost PROBE.so\n");
        return 2;
    }
    // What the client has made of Qt D-Bus before its first keychain read.
    const auto message = QDBusMessage::createSignal(QStringLiteral("/probe"), QStringLiteral("probe.Probe"),
                                                    QStringLiteral("Loaded"));
    const auto before = residentByFile();
    void* module = dlopen(argv[1], RTLD_NOW | RTLD_LOCAL);
    if (!module) {
        std::fprintf(stderr, "crypto_cost: %s\n", dlerror());
        return 1;
    }
    auto run = reinterpret_cast<int (*)()>(dlsym(module, "crypto_probe_run"));
    if (!run || run() != 0) {
        std::fprintf(stderr, "crypto_cost: the probe failed\n");
        return 1;
    }
    const auto after = residentByFile();
    std::printf("all %ld\n", after.value("(all)") - before.value("(all)"));
    for (auto it = after.cbegin(); it != after.cend(); ++it) {
        const long grown = it.value() - before.value(it.key());
        if (it.key() != "(all)" && grown >= 4)
            std::printf("%s %ld\n", it.key().constData(), grown);
    }
    return message.type() == QDBusMessage::SignalMessage ? 0 : 1;
}
