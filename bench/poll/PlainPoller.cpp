// The baseline of the changing-status measure: a plain poller that asks the tunnel service for
// the status as the client does, with the same method and at the same interval, and reads each
// reply once on one thread: the whole file read into one buffer, then one simdjson parse of it.
//   plain_poller   (runs until it is stopped)

#include "TarvelockApp/Model/AppModel.h"
#include "TarvelockApp/TunnelController/ProviderCommand.h"

#include "platform/linux/TunnelServiceBus.h"

#include <QCoreApplication>
#include <QDBusMetaType>
#include <QDBusUnixFileDescriptor>
#include <QTimer>

#include <simdjson.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <memory>

using namespace tarvelock;

namespace {

QString firstProfile()
{
    const auto reply = TunnelServiceBus::connection().call(
        TunnelServiceBus::methodCall(TunnelServiceBus::profilesInterface, QStringLiteral("ListProfiles")));
    const auto profiles = qdbus_cast<QList<QVariantMap>>(reply.arguments().value(0));
    return profiles.isEmpty() ? QString() : profiles.first().value(TunnelServiceContract::idKey).toString();
}

// One poll: the reply file read whole and parsed once. Returns whether it parsed.
bool poll(const QString& id, const QByteArray& message, simdjson::dom::parser& parser)
{
    auto call =
        TunnelServiceBus::methodCall(TunnelServiceBus::tunnelInterface, QStringLiteral("SendMessageToFile"));
    call << id << message;
    const auto reply = TunnelServiceBus::connection().call(call, QDBus::Block, 30000);
    if (reply.arguments().size() != 2 || !reply.arguments().at(0).toBool())
        return false;
    const int fd = reply.arguments().at(1).value<QDBusUnixFileDescriptor>().fileDescriptor();
    struct stat info {};
    if (::fstat(fd, &info) != 0)
        return false;
    const std::size_t size = std::size_t(info.st_size);
    const auto text = std::make_unique_for_overwrite<char[]>(size + simdjson::SIMDJSON_PADDING);
    std::size_t read = 0;
    while (read < size) {
        const ssize_t got = ::pread(fd, text.get() + read, size - read, off_t(read));
        if (got <= 0)
            return false;
        read += std::size_t(got);
    }
    simdjson::dom::element root;
    return parser.parse(text.get(), size, false).get(root) == simdjson::SUCCESS;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    TunnelServiceBus::registerTypes();
    const QString id = firstProfile();
    const auto message = ProviderCommand::status().encode();
    if (id.isEmpty() || !message) {
        std::fputs("plain_poller: no tunnel profile to poll\n", stderr);
        return 1;
    }
    simdjson::dom::parser parser;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] { poll(id, *message, parser); });
    timer.start(int(AppModel::pollInterval * 1000));
    poll(id, *message, parser);
    return app.exec();
}
