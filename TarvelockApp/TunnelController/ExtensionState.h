/*
 * A value type pairing a stage with an error text. The constructor taking a stage is private, so
 * other code goes through the named factories, of which only failed accepts a message.
 */
#pragma once

#include <QString>

namespace tarvelock {

// Where the activation of the tunnel provider stands in this process.
class ExtensionState {
public:
    enum class Case { unknown, installing, needsApproval, ready, failed };

    ExtensionState() = default;

    static ExtensionState unknown() { return ExtensionState(Case::unknown); }
    static ExtensionState installing() { return ExtensionState(Case::installing); }
    static ExtensionState needsApproval() { return ExtensionState(Case::needsApproval); }
    static ExtensionState ready() { return ExtensionState(Case::ready); }
    static ExtensionState failed(QString message) { return ExtensionState(Case::failed, std::move(message)); }

    Case kind() const { return m_case; }
    // The activation error's description; empty unless `failed`.
    const QString& message() const { return m_message; }

    // Compares the message too: two failures with different texts are unequal, so
    // TunnelController::setExtensionState emits its signal for the second as well.
    friend bool operator==(const ExtensionState&, const ExtensionState&) = default;

private:
    explicit ExtensionState(Case kind, QString message = {})
        : m_case(kind)
        , m_message(std::move(message)) {}

    Case m_case = Case::unknown;
    QString m_message;
};

} // namespace tarvelock
