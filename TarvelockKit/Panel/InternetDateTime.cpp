/*
 * Parses an internet date and time with a strict layout into a UTC QDateTime, or nothing if any
 * part is off. A Reader walks the text once from left to right, and the fields are taken in the
 * order they are written; ranges are checked only after the whole text has matched. The offset is
 * then subtracted, and a leap second is settled last because it depends on the UTC time.
 */
#include "TarvelockKit/Panel/InternetDateTime.h"

#include <QTimeZone>

namespace tarvelock {

namespace {

class Reader {
public:
    explicit Reader(std::string_view text)
        : m_text(text)
    {
    }

    bool atEnd() const { return m_at == m_text.size(); }

    // Takes exactly `count` digits or moves nothing. m_at never passes the end, so the subtraction
    // cannot wrap.
    std::optional<int> digits(std::size_t count)
    {
        if (m_text.size() - m_at < count)
            return std::nullopt;
        int value = 0;
        for (std::size_t i = 0; i < count; ++i) {
            const char c = m_text[m_at + i];
            if (c < '0' || c > '9')
                return std::nullopt;
            value = value * 10 + (c - '0');
        }
        m_at += count;
        return value;
    }

    bool accept(char wanted)
    {
        if (atEnd() || m_text[m_at] != wanted)
            return false;
        ++m_at;
        return true;
    }

    bool acceptEither(char a, char b) { return accept(a) || accept(b); }

    // One or more digits; the first three give the milliseconds.
    std::optional<int> fraction()
    {
        int milliseconds = 0;
        std::size_t count = 0;
        while (!atEnd() && m_text[m_at] >= '0' && m_text[m_at] <= '9') {
            if (count < 3)
                milliseconds = milliseconds * 10 + (m_text[m_at] - '0');
            ++count;
            ++m_at;
        }
        if (count == 0)
            return std::nullopt;
        // Pads a short fraction to thousandths: "05" is read as 5 and becomes 50. Digits after the
        // third are consumed but dropped, so "1239" gives 123.
        for (; count < 3; ++count)
            milliseconds *= 10;
        return milliseconds;
    }

private:
    std::string_view m_text;
    std::size_t m_at = 0;
};

} // namespace

std::optional<QDateTime> InternetDateTime::parse(std::string_view text, Fraction fractionRule)
{
    Reader reader(text);
    const auto year = reader.digits(4);
    if (!year || !reader.accept('-'))
        return std::nullopt;
    const auto month = reader.digits(2);
    if (!month || !reader.accept('-'))
        return std::nullopt;
    const auto day = reader.digits(2);
    if (!day || !reader.acceptEither('T', 't'))
        return std::nullopt;
    const auto hour = reader.digits(2);
    if (!hour || !reader.accept(':'))
        return std::nullopt;
    const auto minute = reader.digits(2);
    if (!minute || !reader.accept(':'))
        return std::nullopt;
    const auto second = reader.digits(2);
    if (!second)
        return std::nullopt;

    int milliseconds = 0;
    if (fractionRule == Fraction::required) {
        if (!reader.accept('.'))
            return std::nullopt;
        const auto fraction = reader.fraction();
        if (!fraction)
            return std::nullopt;
        milliseconds = *fraction;
    }

    int offsetSeconds = 0;
    if (!reader.acceptEither('Z', 'z')) {
        int sign = 0;
        if (reader.accept('+'))
            sign = 1;
        else if (reader.accept('-'))
            sign = -1;
        else
            return std::nullopt;
        const auto offsetHour = reader.digits(2);
        if (!offsetHour || !reader.accept(':'))
            return std::nullopt;
        const auto offsetMinute = reader.digits(2);
        if (!offsetMinute || *offsetHour > 23 || *offsetMinute > 59)
            return std::nullopt;
        // Local time is ahead of UTC for a plus sign, hence the subtraction below: 01:30 at +02:00
        // gives 7200 and becomes 23:30 of the day before.
        offsetSeconds = sign * (*offsetHour * 3600 + *offsetMinute * 60);
    }
    if (!reader.atEnd())
        return std::nullopt;

    // QDate judges month and day together, so 2023-02-29 fails here, as does the year 0000.
    const QDate date(*year, *month, *day);
    if (!date.isValid() || *hour > 23 || *minute > 59 || *second > 60)
        return std::nullopt;
    // QTime has no second 60, so it is held as 59 and the missing second is added after the
    // offset. 2017-01-01T00:59:60+01:00 becomes 23:59:59 UTC on the day before, passes the check,
    // and ends as 00:00:00 on 2017-01-01.
    const bool leapSecond = *second == 60;
    const QTime time(*hour, *minute, leapSecond ? 59 : *second, milliseconds);
    auto instant = QDateTime(date, time, QTimeZone::utc()).addSecs(-offsetSeconds);
    if (!instant.isValid())
        return std::nullopt;
    if (leapSecond) {
        // Leap seconds are inserted only at the end of a UTC day.
        if (instant.time().hour() != 23 || instant.time().minute() != 59)
            return std::nullopt;
        instant = instant.addSecs(1);
    }
    return instant;
}

std::optional<QDateTime> InternetDateTime::parse(std::string_view text)
{
    // A text can match at most one of the two rules, since one demands the '.' and the other stops
    // at it.
    if (auto withFraction = parse(text, Fraction::required))
        return withFraction;
    return parse(text, Fraction::absent);
}

} // namespace tarvelock
