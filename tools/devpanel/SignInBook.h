#pragma once

#include "tools/devpanel/DevPanelOptions.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <functional>
#include <map>
#include <optional>

namespace tarvelock::devpanel {

// The device sign-ins the Panel has started, from the start through the user's decision to
// the one token answer that hands over the credentials. Time comes from the injected clock,
// so tests can step through a sign-in's life without waiting for it.
class SignInBook {
public:
    using Clock = std::function<QDateTime()>;

    struct Device {
        QString name;
        QString os;
        QString appVersion;
    };

    enum class State { pending, approved, denied, expired, collected };

    struct Entry {
        QString deviceCode;
        QString userCode;
        Device device;
        QDateTime startedAt;
        std::optional<QDateTime> expiresAt;
        int intervalSeconds = 5;
        State state = State::pending;
    };

    // The answer to one token poll; `device` is set only with `approved`.
    enum class Poll { unknown, pending, slowDown, expired, denied, approved };
    struct PollResult {
        Poll poll = Poll::unknown;
        int intervalSeconds = 0;
        std::optional<Device> device;
    };

    enum class Decision { approve, deny };

    SignInBook(const DevPanelOptions& options, Clock clock);

    Entry start(const Device& device);
    PollResult poll(const QString& deviceCode);
    // False when no pending sign-in has this user code.
    bool decide(const QString& userCode, Decision decision);
    std::optional<Entry> findByUserCode(const QString& userCode);
    QList<Entry> entries();

    // User codes are compared without case and without the dash, as people type them.
    static QString normalizedUserCode(const QString& userCode);

private:
    struct Record {
        Entry entry;
        std::optional<QDateTime> lastPollAt;
        std::optional<QDateTime> autoApproveAt;
    };

    // Applies what the passage of time decides: expiry and a due automatic approval.
    void settle(Record& record, const QDateTime& now);
    Record* byUserCode(const QString& userCode);

    const DevPanelOptions& m_options;
    Clock m_clock;
    std::map<QString, Record> m_byDeviceCode;
    // Normalized user code to device code, so a lookup does not walk every sign-in.
    std::map<QString, QString> m_deviceCodeByUserCode;
};

} // namespace tarvelock::devpanel
