/*
 * Builds a command as an ordered list of members and encodes it as JSON bytes. The constructor
 * adds "cmd" first and set only replaces in place or appends, so "cmd" keeps the front position
 * that command reads. TunnelController::send gives up without a reply when encode returns nothing.
 */
#include "TarvelockApp/TunnelController/ProviderCommand.h"

#include "TarvelockKit/Json/JsonWriter.h"

#include <algorithm>

namespace tarvelock {

ProviderCommand::ProviderCommand(const QString& command)
{
    set(QStringLiteral("cmd"), command);
}

ProviderCommand ProviderCommand::status()
{
    return ProviderCommand(QStringLiteral("status"));
}

ProviderCommand ProviderCommand::allowIncoming(bool allow)
{
    // set returns a reference to the temporary; the move takes its members into the result before
    // it is destroyed.
    return std::move(ProviderCommand(QStringLiteral("allow_incoming")).set(QStringLiteral("allow"), allow));
}

ProviderCommand ProviderCommand::signOut()
{
    return ProviderCommand(QStringLiteral("sign_out"));
}

ProviderCommand ProviderCommand::token(const QString& panelURL, const QString& deviceID,
                                       const QString& deviceToken)
{
    ProviderCommand command(QStringLiteral("token"));
    command.set(QStringLiteral("panel_url"), panelURL);
    command.set(QStringLiteral("device_id"), deviceID);
    command.set(QStringLiteral("device_token"), deviceToken);
    return command;
}

ProviderCommand& ProviderCommand::set(const QString& key, Value value)
{
    const auto found =
        std::find_if(m_members.begin(), m_members.end(), [&](const auto& m) { return m.first == key; });
    if (found != m_members.end())
        found->second = std::move(value);
    else
        m_members.emplace_back(key, std::move(value));
    return *this;
}

// Empty when "cmd" was replaced by a bool.
QString ProviderCommand::command() const
{
    const auto* name = std::get_if<QString>(&m_members.front().second);
    return name ? *name : QString();
}

std::optional<QByteArray> ProviderCommand::encode() const
{
    JsonWriter writer;
    writer.beginObject();
    for (const auto& [key, value] : m_members) {
        // Checked before toUtf8, which would silently put a replacement character where a lone
        // surrogate stood.
        if (!key.isValidUtf16())
            return std::nullopt;
        writer.escapedKey(key.toUtf8().toStdString());
        if (const auto* flag = std::get_if<bool>(&value)) {
            writer.value(*flag);
        } else {
            const auto& text = std::get<QString>(value);
            if (!text.isValidUtf16())
                return std::nullopt;
            const auto utf8 = text.toUtf8();
            // The view borrows from `utf8`, which must stay alive through this call; the explicit
            // size keeps embedded null characters.
            writer.value(std::string_view(utf8.constData(), std::size_t(utf8.size())));
        }
    }
    writer.endObject();
    return writer.takeBytes();
}

} // namespace tarvelock
