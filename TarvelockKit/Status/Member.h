#pragma once

#include <QByteArray>
#include <QString>

#include <optional>
#include <string>

namespace tarvelock {

class JsonObject;
class JsonWriter;

// The person signed in on this machine. Also stored on its own as JSON between runs.
struct Member {
    std::string name;
    std::string email;
    std::optional<std::string> picture;

    // One or two upper-case letters for an avatar, counted in user-perceived characters.
    QString initials() const;

    static Member decode(const JsonObject& object);
    void encode(JsonWriter& writer) const;
    QByteArray toJson() const;

    bool operator==(const Member&) const = default;
};

} // namespace tarvelock
