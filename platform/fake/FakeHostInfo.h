/*
 * Answers host queries straight from public fields, so a test changes an answer by assigning the
 * field before the code under test asks.
 */
#pragma once

#include "platform/HostInfo.h"

namespace tarvelock {

// Host and bundle facts as plain fields.
class FakeHostInfo final : public HostInfo {
public:
    std::optional<QString> computerName() const override { return name; }
    QString osVersion() const override { return os; }
    QString localeIdentifier() const override { return locale; }
    std::optional<QString> bundleVersion() const override { return version; }
    QString licenseText() const override { return licenses; }

    std::optional<QString> name = QStringLiteral("Test Computer");
    QString os = QStringLiteral("Debian GNU/Linux 12 (bookworm)");
    QString locale = QStringLiteral("en_US");
    // Clearing this makes bundleVersion() answer with no value, as clearing the name does for
    // computerName().
    std::optional<QString> version = QStringLiteral("1.2.3");
    QString licenses = QStringLiteral("Licences of the test build.");
};

} // namespace tarvelock
