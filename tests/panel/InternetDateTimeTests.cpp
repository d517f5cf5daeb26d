/*
 * Checks that InternetDateTime::parse yields the right UTC instant, and no value for text in other
 * forms. Two tests use tables in the code. The third reads a tab-separated corpus, passes its text
 * through unescape and compares only whether a value came back.
 */
#include "tests/panel/PanelPrinters.h"
#include "tests/support/SharedCorpus.h"

#include "TarvelockKit/Panel/InternetDateTime.h"

#include <QFile>
#include <QTimeZone>

#include <gtest/gtest.h>

using namespace tarvelock;

namespace {

QDateTime utc(int year, int month, int day, int hour, int minute, int second, int ms = 0)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute, second, ms), QTimeZone::utc());
}

QString unescape(const QString& field)
{
    QString out;
    for (qsizetype i = 0; i < field.size(); ++i) {
        if (field[i] != QLatin1Char('\\') || i + 1 == field.size()) {
            out += field[i];
            continue;
        }
        // Stepping past the escaped character keeps it from being read twice: two backslashes and
        // an n give one backslash and an n, not a newline.
        const QChar next = field[++i];
        out += next == QLatin1Char('n')   ? QChar(u'\n')
               : next == QLatin1Char('t') ? QChar(u'\t')
               : next == QLatin1Char('r') ? QChar(u'\r')
                                          : next;
    }
    return out;
}

} // namespace

TEST(InternetDateTime, ReadsTheInstant)
{
    // Fractions are cut to milliseconds, not rounded, so .999999999999999 gives 999. Offsets are
    // subtracted: 01:00 at +02:30 is 22:30 the day before. 15:59:60 at -08:00 is 23:59:60 UTC, a
    // leap second, and lands on the next midnight.
    const std::pair<const char*, QDateTime> cases[] = {
        {"2024-02-29T12:30:45Z", utc(2024, 2, 29, 12, 30, 45)},
        {"2024-02-29T12:30:45.5Z", utc(2024, 2, 29, 12, 30, 45, 500)},
        {"2024-02-29T12:30:45.123456789Z", utc(2024, 2, 29, 12, 30, 45, 123)},
        {"2024-02-29T12:30:45.999999999999999Z", utc(2024, 2, 29, 12, 30, 45, 999)},
        {"2024-03-01T01:00:00+02:30", utc(2024, 2, 29, 22, 30, 0)},
        {"2024-02-29T23:00:00-01:00", utc(2024, 3, 1, 0, 0, 0)},
        {"1998-12-31T15:59:60.123-08:00", utc(1999, 1, 1, 0, 0, 0, 123)},
        {"2024-02-29t12:30:45z", utc(2024, 2, 29, 12, 30, 45)},
    };
    for (const auto& [text, instant] : cases) {
        const auto parsed = InternetDateTime::parse(text);
        ASSERT_TRUE(parsed) << text;
        EXPECT_EQ(*parsed, instant) << text;
    }
}

TEST(InternetDateTime, RefusesOtherForms)
{
    // A second of 60 is refused here because 12:30 is not the last minute of a UTC day.
    for (const char* text :
         {"", "2024-02-29 12:30:45Z", "2024-02-29T12:30:45", "2024-02-29T12:30Z", "2024-02-30T12:30:45Z",
          "2023-02-29T00:00:00Z", "2024-02-29T12:30:45.Z", "2024-02-29T12:30:45+0100",
          "2024-02-29T12:30:45+01", " 2024-02-29T12:30:45Z", "2024-02-29T12:30:45Z ", "2024-13-01T00:00:00Z",
          "2024-02-29T12:30:60Z", "0000-01-01T00:00:00Z", "1985-04-12T23:20:50Z\n"}) {
        EXPECT_FALSE(InternetDateTime::parse(text)) << text;
    }
}

TEST(InternetDateTime, AgreesWithTheDateTimeCorpus)
{
    TARVELOCK_REQUIRE_CORPUS(path, QStringLiteral("rfc3339/date-time.tsv"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    file.readLine();
    int cases = 0;
    while (!file.atEnd()) {
        auto line = QString::fromUtf8(file.readLine());
        // Only the line feed goes: trimming would also strip spaces that belong to a case, or the
        // leading tab before an empty text.
        if (line.endsWith(QLatin1Char('\n')))
            line.chop(1);
        if (line.isEmpty())
            continue;
        const auto fields = line.split(QLatin1Char('\t'));
        ASSERT_EQ(fields.size(), 3) << line.toStdString();
        // Unescaping follows the split, so an escaped tab cannot add a field.
        const auto text = unescape(fields[0]).toUtf8();
        const bool valid = fields[1] == QLatin1String("true");
        EXPECT_EQ(
            InternetDateTime::parse(std::string_view(text.constData(), std::size_t(text.size()))).has_value(),
            valid)
            << fields[2].toStdString() << ": " << text.toStdString();
        ++cases;
    }
    // Without this, a file holding only its first line would pass.
    EXPECT_GT(cases, 0);
}
