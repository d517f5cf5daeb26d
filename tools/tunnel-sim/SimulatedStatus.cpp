/*
 * Turns a scenario object into the status JSON and keeps the encoded bytes until something
 * changes. sample and fromFile both end in the private constructor, which copies the two switches
 * and the generated count out of the scenario; from then on those members count and the scenario's
 * own values are ignored. The setters drop the cached bytes by setting m_encodedBound to -1, and
 * encode rebuilds them for the bound it is given. The reference that encode returns shows new
 * content after a later rebuild.
 */
#include "SimulatedStatus.h"

#include "TarvelockKit/Json/JsonWriter.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>

#include <stdexcept>

namespace tarvelock {

namespace {

// Covers a direct, a relayed and an offline device, and a service with and without a URL. A syntax
// error in this text would go unreported: parsing would yield an empty object and so a nearly
// empty status.
const char* sampleScenario = R"json({
  "state": "Running",
  "signed_in": true,
  "allow_incoming": false,
  "network_domain": "sample.tarvelock.net",
  "member": {"name": "Ada Lovelace", "email": "ada@example.com"},
  "self": {"name": "ada-laptop", "dns_name": "ada-laptop.sample.tarvelock.net", "address": "100.64.0.1",
           "os": "linux", "online": true},
  "devices": [
    {"name": "build-box", "dns_name": "build-box.sample.tarvelock.net", "address": "100.64.0.2", "os": "linux",
     "online": true, "connection": "direct"},
    {"name": "ada-phone", "dns_name": "ada-phone.sample.tarvelock.net", "address": "100.64.0.3", "os": "ios",
     "online": true, "connection": "relayed", "relay": "fra"},
    {"name": "old-nas", "dns_name": "", "address": "100.64.0.4", "os": "linux", "online": false}
  ],
  "services": [
    {"name": "Wiki", "dns_name": "build-box.sample.tarvelock.net", "address": "100.64.0.2:8080", "kind": "http",
     "url": "http://build-box.sample.tarvelock.net:8080/"},
    {"name": "Backups", "dns_name": "old-nas.sample.tarvelock.net", "address": "100.64.0.4:22", "kind": "ssh"}
  ],
  "health": []
})json";

// Calls itself for the elements of arrays and objects, so nesting in a scenario file is kept.
// Numbers pass through double, which holds whole numbers exactly up to 2 to the power of 53.
void writeValue(JsonWriter& writer, const QJsonValue& value)
{
    switch (value.type()) {
    case QJsonValue::Null:
    case QJsonValue::Undefined:
        writer.null();
        break;
    case QJsonValue::Bool:
        writer.value(value.toBool());
        break;
    case QJsonValue::Double:
        writer.value(value.toDouble());
        break;
    case QJsonValue::String:
        writer.value(value.toString().toStdString());
        break;
    case QJsonValue::Array:
        writer.beginArray();
        for (const auto& element : value.toArray())
            writeValue(writer, element);
        writer.endArray();
        break;
    case QJsonValue::Object: {
        writer.beginObject();
        const auto object = value.toObject();
        for (auto it = object.begin(); it != object.end(); ++it) {
            // Scenario keys can be any text, unlike the fixed keys written elsewhere, so they go
            // through escapedKey.
            writer.escapedKey(it.key().toStdString());
            writeValue(writer, it.value());
        }
        writer.endObject();
        break;
    }
    }
}

// Derives everything from the index, so the same index gives the same device in each status.
void writeGeneratedDevice(JsonWriter& writer, int index)
{
    static const char* systems[] = {"linux", "macos", "windows", "ios", "android"};
    const auto name = "device-" + std::to_string(index);
    const auto address = "100." + std::to_string(64 + (index >> 16) % 64) + "." +
                         std::to_string((index >> 8) & 0xff) + "." + std::to_string(index & 0xff);
    writer.beginObject();
    writer.key("name").value(name);
    writer.key("dns_name").value(name + ".sample.tarvelock.net");
    writer.key("address").value(address);
    writer.key("os").value(systems[index % 5]);
    writer.key("online").value(index % 3 != 0);
    // Offline devices get no connection keys. Index 7 is online and relayed; index 21 divides by 7
    // as well, but also by 3, so it is offline and has neither key.
    if (index % 3 != 0) {
        const bool relayed = index % 7 == 0;
        writer.key("connection").value(relayed ? "relayed" : "direct");
        if (relayed)
            writer.key("relay").value("fra");
    }
    writer.endObject();
}

} // namespace

// m_scenario is declared before the switches, so it is filled by the time they read it. A scenario
// that does not mention signed_in counts as signed in.
SimulatedStatus::SimulatedStatus(QJsonObject scenario)
    : m_scenario(std::move(scenario))
    , m_allowIncoming(m_scenario.value(QStringLiteral("allow_incoming")).toBool())
    , m_signedIn(m_scenario.value(QStringLiteral("signed_in")).toBool(true))
{
    m_generated = m_scenario.value(QStringLiteral("generate_devices")).toInt();
}

SimulatedStatus SimulatedStatus::sample()
{
    return SimulatedStatus(QJsonDocument::fromJson(sampleScenario).object());
}

SimulatedStatus SimulatedStatus::fromFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read the scenario file " + path.toStdString());
    QJsonParseError error;
    const auto document = QJsonDocument::fromJson(file.readAll(), &error);
    // A syntax error ends here too, since a failed parse leaves a document that is no object.
    if (!document.isObject())
        throw std::runtime_error("the scenario file " + path.toStdString() + " is not a JSON object");
    return SimulatedStatus(document.object());
}

void SimulatedStatus::setGeneratedDevices(int count)
{
    m_generated = std::max(0, count);
    m_encodedBound = -1;
}

void SimulatedStatus::setAllowIncoming(bool allow)
{
    // Setting the value it already has keeps the cached bytes, so repeated commands cost no new
    // encoding.
    if (allow != m_allowIncoming)
        m_encodedBound = -1;
    m_allowIncoming = allow;
}

void SimulatedStatus::setSignedIn(bool signedIn)
{
    if (signedIn != m_signedIn)
        m_encodedBound = -1;
    m_signedIn = signedIn;
}

// The cache holds one result together with its bound, so calls that alternate between two bounds
// encode each time.
const QByteArray& SimulatedStatus::encode(qsizetype bound)
{
    if (m_encodedBound == bound)
        return m_encoded;

    // Room kept after the Devices for the health list and the closing brackets.
    const std::size_t limit = std::size_t(std::max<qsizetype>(0, bound - 64 * 1024));
    JsonWriter writer;
    writer.beginObject();
    for (auto it = m_scenario.begin(); it != m_scenario.end(); ++it) {
        const auto& key = it.key();
        // These keys are written further down from the current members, or are only instructions
        // to the simulator. Copying them here would put some keys in the status twice.
        if (key == QLatin1String("devices") || key == QLatin1String("health") ||
            key == QLatin1String("generate_devices") || key == QLatin1String("allow_incoming") ||
            key == QLatin1String("signed_in"))
            continue;
        writer.escapedKey(key.toStdString());
        writeValue(writer, it.value());
    }
    writer.key("signed_in").value(m_signedIn);
    writer.key("allow_incoming").value(m_allowIncoming);

    const auto listed = m_scenario.value(QStringLiteral("devices")).toArray();
    // The scenario's own devices come first. With 3 listed and 1000 generated the total is 1003,
    // and position 3 becomes generated device 1.
    const int total = int(listed.size()) + m_generated;
    int written = 0;
    writer.key("devices").beginArray();
    // The size is checked before a device is written, so the last one may run past the limit into
    // the reserve. A bound of 1 MiB gives a limit of 983040 bytes; one of 64 KiB or less gives 0
    // and no devices.
    for (; written < total && writer.text().size() < limit; ++written) {
        if (written < listed.size())
            writeValue(writer, listed[written]);
        else
            writeGeneratedDevice(writer, written - int(listed.size()) + 1);
    }
    writer.endArray();

    writer.key("health").beginArray();
    for (const auto& message : m_scenario.value(QStringLiteral("health")).toArray())
        writeValue(writer, message);
    // Devices are dropped from the end, so the generated ones go first.
    if (written < total)
        writer.value(std::to_string(total - written) + " devices are left out of this status");
    writer.endArray();
    writer.endObject();

    m_encoded = writer.takeBytes();
    m_encodedBound = bound;
    return m_encoded;
}

} // namespace tarvelock
