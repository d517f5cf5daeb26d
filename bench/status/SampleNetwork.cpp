/*
 * Builds a status record from a Device count alone, deriving the generated entries from their
 * index by remainders instead of random numbers. A fixed head comes first, then the Devices, then
 * one Service for every five of them. Service i takes the host name and address of Device 5i,
 * which ties the two lists together.
 */
#include "bench/status/SampleNetwork.h"

#include <string>

namespace tarvelock {

namespace {

const char* const operatingSystems[] = {"linux", "macOS", "windows", "iOS", "android"};
const char* const relays[] = {"fra", "ams", "nyc", "sin"};
const char* const kinds[] = {"http", "https", "ssh", "smb", "ipp"};

// Spreads the index over the last three parts, the second staying within 64 to 127: 70000 gives
// 100.65.17.112. Addresses repeat after 4,194,304 indices.
std::string address(std::size_t index)
{
    return "100." + std::to_string(64 + (index >> 16) % 64) + "." + std::to_string((index >> 8) & 0xff) +
           "." + std::to_string(index & 0xff);
}

Device device(std::size_t index)
{
    const std::string name = "host-" + std::to_string(index);
    // The system follows the remainder by 5 and the online state that by 7, so every pairing
    // occurs within 35 Devices.
    Device device{name,           name + ".mesh.example.net",
                  address(index), operatingSystems[index % 5],
                  index % 7 != 0, std::nullopt,
                  std::nullopt};
    switch (index % 4) {
    case 0:
        device.connection = Connection::direct;
        break;
    case 1:
    case 2:
        device.connection = Connection::relayed;
        // Device 1 gets "ams" and Device 2 "nyc".
        device.relay = relays[index % 4];
        break;
    // Of every eight Devices two land here: Device 3 loses its DNS name, Device 7 keeps it.
    default:
        // Offline Devices are reported without a connection, and some without a DNS name.
        device.dnsName = index % 8 == 3 ? "" : device.dnsName;
        break;
    }
    return device;
}

Service service(std::size_t index)
{
    const std::string host = "host-" + std::to_string(index * 5);
    Service service{"service " + std::to_string(index), host + ".mesh.example.net", address(index * 5),
                    kinds[index % 5], std::nullopt};
    // Services 4, 9 and so on, the "ipp" ones, stay without a URL.
    if (index % 5 != 4)
        service.url = "http://" + service.dnsName.str() + ":" + std::to_string(8000 + index % 100) + "/";
    return service;
}

} // namespace

EngineStatus SampleNetwork::status(std::size_t deviceCount)
{
    EngineStatus status{"Running",
                        true,
                        true,
                        "mesh.example.net",
                        Member{"Ada Lovelace", "ada@example.com", "https://pictures.example.com/ada.png"},
                        Device{"this-laptop", "this-laptop.mesh.example.net", "100.64.0.1", "linux", true,
                               Connection::direct, std::nullopt},
                        {},
                        {},
                        std::vector<std::string>{"dns: resolver ok", "clock: in sync"}};
    status.devices.reserve(deviceCount);
    for (std::size_t i = 0; i < deviceCount; ++i)
        status.devices.push_back(device(i));
    status.services.reserve(deviceCount / 5);
    // The division rounds down: 12 Devices give two Services, on host-0 and host-5, and fewer than
    // five give none.
    for (std::size_t i = 0; i < deviceCount / 5; ++i)
        status.services.push_back(service(i));
    return status;
}

} // namespace tarvelock
