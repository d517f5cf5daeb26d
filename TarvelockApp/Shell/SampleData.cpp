/*
 * Builds a fixed sign-in, device, member and engine status from literals and defaults, each held
 * in a function-local static made on the first call and returned by reference. The engine status
 * reads the namespace-level domain string, so its first call belongs after static initialisation.
 */
#include "TarvelockApp/Shell/SampleData.h"

#include "TarvelockKit/Panel/PanelDefaults.h"

namespace tarvelock {

namespace {

const std::string domain = "demo.example.net";

Device sampleDevice(const std::string& name, const std::string& address, const std::string& os, bool online,
                    std::optional<Connection> connection = std::nullopt,
                    std::optional<std::string> relay = std::nullopt)
{
    // The full name is derived from the short one: "nas" becomes "nas.demo.example.net".
    return Device{name, name + "." + domain, address, os, online, connection, std::move(relay)};
}

Service sampleService(const std::string& name, const std::string& address, const std::string& kind,
                      std::optional<std::string> url)
{
    return Service{name, name + "." + domain, address, kind, std::move(url)};
}

} // namespace

const SignInStart& SampleData::signInStart()
{
    static const SignInStart start = [] {
        QUrl verification = PanelDefaults::defaultURL();
        // Only the path is replaced; the scheme and host stay those of the default URL.
        verification.setPath(QStringLiteral("/connect"));
        return SignInStart{QString(), QStringLiteral("WDJB-MJHT"), verification.toString(), std::nullopt, 5};
    }();
    return start;
}

const StoredDevice& SampleData::device()
{
    static const StoredDevice device{PanelDefaults::defaultURL().toString(QUrl::FullyEncoded),
                                     QStringLiteral("dev_demo"), QString()};
    return device;
}

const Member& SampleData::member()
{
    static const Member member{"Alex Morgan", "alex@example.com", std::nullopt};
    return member;
}

const EngineStatus& SampleData::engineStatus()
{
    // Values go to fields by position, so their order must follow the declaration of EngineStatus.
    // The listed devices cover a direct link, a relayed one, an online device with no connection
    // given and an offline one, and one service has no URL. The gitea and grafana services share
    // the addresses of nas and home, so keep those pairs equal when changing either side.
    static const EngineStatus status{
        "Running",
        true,
        false,
        domain,
        member(),
        sampleDevice("demo-laptop", "100.64.0.7", "macOS", true),
        {
            sampleDevice("nas", "100.64.0.2", "linux", true, Connection::direct),
            sampleDevice("home", "100.64.0.3", "linux", true, Connection::relayed, "fra"),
            sampleDevice("demo-phone", "100.64.0.9", "iOS", true),
            sampleDevice("build-box", "100.64.0.12", "linux", false),
        },
        {
            sampleService("gitea", "100.64.0.2", "web", "http://gitea"),
            sampleService("grafana", "100.64.0.3", "web", "http://grafana"),
            sampleService("postgres", "100.96.0.1", "tcp", std::nullopt),
        },
        std::nullopt,
    };
    return status;
}

} // namespace tarvelock
