/*
 * Maps connection kinds to their JSON texts and back, leaving it to the caller whether an unknown
 * text is an error.
 */
#include "TarvelockKit/Status/Connection.h"

namespace tarvelock {

std::string_view rawValue(Connection connection)
{
    // Whatever is not direct is written as "relayed", so a new kind needs its own case here.
    return connection == Connection::direct ? std::string_view("direct") : std::string_view("relayed");
}

std::optional<Connection> connectionFromRawValue(std::string_view raw)
{
    if (raw == "direct")
        return Connection::direct;
    if (raw == "relayed")
        return Connection::relayed;
    return std::nullopt;
}

} // namespace tarvelock
