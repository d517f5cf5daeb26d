#pragma once

#include <QByteArray>
#include <QString>

#include <optional>
#include <utility>
#include <variant>
#include <vector>

namespace tarvelock {

// One JSON object sent to the running provider; its "cmd" member names the command.
class ProviderCommand {
public:
    using Value = std::variant<QString, bool>;

    explicit ProviderCommand(const QString& command);

    static ProviderCommand status();
    static ProviderCommand allowIncoming(bool allow);
    static ProviderCommand signOut();
    static ProviderCommand token(const QString& panelURL, const QString& deviceID,
                                 const QString& deviceToken);

    // Sets a member, replacing one of the same key.
    ProviderCommand& set(const QString& key, Value value);

    QString command() const;
    const std::vector<std::pair<QString, Value>>& members() const { return m_members; }

    // Compact JSON, members in the order they were set; nothing when a key or text is not
    // valid UTF-16 and so has no faithful JSON form.
    std::optional<QByteArray> encode() const;

    friend bool operator==(const ProviderCommand&, const ProviderCommand&) = default;

private:
    std::vector<std::pair<QString, Value>> m_members;
};

} // namespace tarvelock
