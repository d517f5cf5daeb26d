/*
 * Follows device sign-ins from start to collection, with the device polling by device code and the
 * user deciding by user code. Two maps hold them: device code to record, and normalized user code
 * to device code, so start has to fill both. No timer runs here. The stored state can lag behind
 * the clock until settle is applied, which is why poll, decide, findByUserCode and entries call it
 * before they look at a state. Finished sign-ins stay in the maps, so their codes remain taken.
 */
#include "tools/devpanel/SignInBook.h"

#include "tools/devpanel/RandomCodes.h"

#include <algorithm>

namespace tarvelock::devpanel {

namespace {

// A device code carries 256 random bits: it is the only thing that links a poll to a sign-in.
constexpr int deviceCodeBytes = 32;
// Each "slow_down" asks the device to wait this much longer between polls.
constexpr int slowDownStepSeconds = 5;

// Timers on the polling side may fire a little early, so a poll that comes within a tenth
// of the interval (at most half a second) before it is due still counts as on time.
qint64 pacingSlackMilliseconds(int intervalSeconds)
{
    // An interval of 2 seconds allows 200 ms, one of 5 seconds or more allows 500 ms.
    return std::min<qint64>(500, qint64(intervalSeconds) * 100);
}

} // namespace

// The options are held by reference and read at each start, so they must outlive the book.
SignInBook::SignInBook(const DevPanelOptions& options, Clock clock)
    : m_options(options)
    , m_clock(std::move(clock))
{
}

QString SignInBook::normalizedUserCode(const QString& userCode)
{
    QString normalized;
    // Both "wdjb-mjht" and "WDJB MJHT" become "WDJBMJHT", the form used as the map key.
    for (const QChar c : userCode) {
        if (c.isLetterOrNumber())
            normalized += c.toUpper();
    }
    return normalized;
}

SignInBook::Entry SignInBook::start(const Device& device)
{
    const QDateTime now = m_clock();
    Record record;
    record.entry.deviceCode = RandomCodes::opaque(deviceCodeBytes);
    // The code must be new among all kept sign-ins: emplace below would leave an existing key
    // alone, and the user would then decide on another device's sign-in.
    do {
        record.entry.userCode = RandomCodes::userCode();
    } while (byUserCode(record.entry.userCode));
    record.entry.device = device;
    record.entry.startedAt = now;
    if (m_options.expiresInSeconds)
        record.entry.expiresAt = now.addSecs(*m_options.expiresInSeconds);
    record.entry.intervalSeconds = m_options.intervalSeconds;
    // Automatic approval only notes when it is due and leaves the change to settle; automatic
    // denial holds from the first poll on.
    switch (m_options.approval) {
    case DevPanelOptions::Approval::manual:
        break;
    case DevPanelOptions::Approval::autoApprove:
        record.autoApproveAt = now.addSecs(m_options.approveAfterSeconds);
        break;
    case DevPanelOptions::Approval::autoDeny:
        record.entry.state = State::denied;
        break;
    }
    // Copied before the record is moved into the map, because the second map and the caller still
    // need its codes.
    const Entry entry = record.entry;
    m_byDeviceCode.emplace(entry.deviceCode, std::move(record));
    m_deviceCodeByUserCode.emplace(normalizedUserCode(entry.userCode), entry.deviceCode);
    return entry;
}

// Approval is applied before expiry, so one late call can do both: with approval due after 10
// seconds and expiry after 60, a first look at 70 ends in expired. Denied and collected are left
// as they are.
void SignInBook::settle(Record& record, const QDateTime& now)
{
    Entry& entry = record.entry;
    if (entry.state == State::pending && record.autoApproveAt && now >= *record.autoApproveAt)
        entry.state = State::approved;
    // Credentials not collected before the deadline are gone with the sign-in.
    if ((entry.state == State::pending || entry.state == State::approved) && entry.expiresAt &&
        now >= *entry.expiresAt)
        entry.state = State::expired;
}

// Final states are answered first and are not paced. An approved sign-in that is polled too early
// gets slowDown and stays approved, so a later poll can still collect it.
SignInBook::PollResult SignInBook::poll(const QString& deviceCode)
{
    const auto found = m_byDeviceCode.find(deviceCode);
    if (found == m_byDeviceCode.end())
        return {};
    Record& record = found->second;
    Entry& entry = record.entry;
    const QDateTime now = m_clock();
    settle(record, now);

    PollResult result;
    result.intervalSeconds = entry.intervalSeconds;
    switch (entry.state) {
    case State::collected:
        result.poll = Poll::unknown;
        return result;
    case State::expired:
        result.poll = Poll::expired;
        return result;
    case State::denied:
        result.poll = Poll::denied;
        return result;
    case State::pending:
    case State::approved:
        break;
    }

    // The first poll is measured from the start, later ones from the poll before, early or not.
    // With an interval of 5, a poll at second 3 is 2000 ms early, over the 500 allowed: the
    // interval becomes 10 and the next poll is due at second 13.
    const QDateTime dueAt = record.lastPollAt.value_or(entry.startedAt).addSecs(entry.intervalSeconds);
    record.lastPollAt = now;
    if (now.msecsTo(dueAt) > pacingSlackMilliseconds(entry.intervalSeconds)) {
        entry.intervalSeconds += slowDownStepSeconds;
        result.poll = Poll::slowDown;
        result.intervalSeconds = entry.intervalSeconds;
        return result;
    }
    if (entry.state == State::pending) {
        result.poll = Poll::pending;
        return result;
    }
    // Marked before the device is handed out, so a repeated poll gets unknown.
    entry.state = State::collected;
    result.poll = Poll::approved;
    result.device = entry.device;
    return result;
}

SignInBook::Record* SignInBook::byUserCode(const QString& userCode)
{
    const auto code = m_deviceCodeByUserCode.find(normalizedUserCode(userCode));
    if (code == m_deviceCodeByUserCode.end())
        return nullptr;
    const auto found = m_byDeviceCode.find(code->second);
    return found == m_byDeviceCode.end() ? nullptr : &found->second;
}

bool SignInBook::decide(const QString& userCode, Decision decision)
{
    Record* record = byUserCode(userCode);
    if (!record)
        return false;
    settle(*record, m_clock());
    // A sign-in whose deadline has passed, or whose automatic approval is due, has just left
    // pending and can no longer be decided.
    if (record->entry.state != State::pending)
        return false;
    record->entry.state = decision == Decision::approve ? State::approved : State::denied;
    return true;
}

std::optional<SignInBook::Entry> SignInBook::findByUserCode(const QString& userCode)
{
    Record* record = byUserCode(userCode);
    if (!record)
        return std::nullopt;
    settle(*record, m_clock());
    return record->entry;
}

QList<SignInBook::Entry> SignInBook::entries()
{
    const QDateTime now = m_clock();
    QList<Entry> all;
    for (auto& [code, record] : m_byDeviceCode) {
        settle(record, now);
        all.append(record.entry);
    }
    // The map is ordered by random device code, so the list is put in order of start time.
    std::stable_sort(all.begin(), all.end(),
                     [](const Entry& a, const Entry& b) { return a.startedAt < b.startedAt; });
    return all;
}

} // namespace tarvelock::devpanel
