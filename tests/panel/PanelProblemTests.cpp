/*
 * Checks how PanelProblem::fromAnswer turns a status and a body into a code, title, detail and
 * description, and that the phrase table matches a registry file. Bodies range from full JSON to
 * HTML, broken JSON and nothing at all, and each must still give a usable problem. The two
 * subjects meet in the fallback codes, which follow the reason phrase of the status.
 */
#include "tests/panel/PanelPrinters.h"
#include "tests/support/SharedCorpus.h"

#include "TarvelockKit/Panel/PanelProblem.h"
#include "TarvelockKit/Panel/ReasonPhrases.h"

#include <QFile>

#include <gtest/gtest.h>

#include <map>

using namespace tarvelock;

TEST(PanelProblem, IsReadFromAnyAnswer)
{
    struct Case {
        const char* name;
        int status;
        QByteArray body;
        const char* code;
        const char* title;
        // An absent detail and an empty one are different values, and the description depends on
        // which it is.
        std::optional<QString> detail;
        QString description;
    };
    // A missing or empty code falls back to the phrase, as 429 gives too_many_requests, or to the
    // status class where no phrase is registered, as 418 gives client_error. The description takes
    // the detail if present, even when empty, then the title, then the sentence with the status.
    // One key of the wrong type discards the whole body: a code of 7 loses the valid title too.
    const Case cases[] = {
        {"full problem body", 401,
         R"({"code":"invalid_token","title":"Unauthorized","detail":"The device token has expired."})",
         "invalid_token", "Unauthorized", QStringLiteral("The device token has expired."),
         QStringLiteral("The device token has expired.")},
        {"title only", 429, R"({"title":"Slow down, please"})", "too_many_requests", "Slow down, please",
         std::nullopt, QStringLiteral("Slow down, please")},
        {"HTML", 502, "<html><body><h1>502 Bad Gateway</h1></body></html>", "bad_gateway", "", std::nullopt,
         QStringLiteral("The Panel answered 502.")},
        {"empty code", 400, R"({"code":"","title":"Nope"})", "bad_request", "Nope", std::nullopt,
         QStringLiteral("Nope")},
        {"empty detail wins over the title", 409, R"({"code":"taken","title":"Conflict here","detail":""})",
         "taken", "Conflict here", QString(), QString()},
        {"empty body", 503, "", "service_unavailable", "", std::nullopt,
         QStringLiteral("The Panel answered 503.")},
        {"no registered phrase", 299, "", "success", "", std::nullopt,
         QStringLiteral("The Panel answered 299.")},
        {"below the success range", 199, "{}", "informational", "", std::nullopt,
         QStringLiteral("The Panel answered 199.")},
        {"first redirect status", 300, "null", "multiple_choices", "", std::nullopt,
         QStringLiteral("The Panel answered 300.")},
        {"unregistered client error", 418, "[]", "client_error", "", std::nullopt,
         QStringLiteral("The Panel answered 418.")},
        {"nulls are absent", 404, R"({"code":null,"title":null,"detail":null,"other":1})", "not_found", "",
         std::nullopt, QStringLiteral("The Panel answered 404.")},
        {"a key of the wrong type voids the body", 403, R"({"code":7,"title":"Forbidden here"})", "forbidden",
         "", std::nullopt, QStringLiteral("The Panel answered 403.")},
        {"truncated", 500, R"({"code":"boom","title":"Bo)", "internal_server_error", "", std::nullopt,
         QStringLiteral("The Panel answered 500.")},
        {"not UTF-8", 500, "{\"title\":\"\xff\xfe\"}", "internal_server_error", "", std::nullopt,
         QStringLiteral("The Panel answered 500.")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto problem = PanelProblem::fromAnswer(c.status, c.body);
        EXPECT_EQ(problem,
                  PanelProblem(c.status, QString::fromUtf8(c.code), QString::fromUtf8(c.title), c.detail));
        EXPECT_EQ(problem.localizedDescription(), c.description);
        // The call is qualified because PanelProblem has its own member named domain, which hides
        // the inherited one.
        EXPECT_EQ(problem.Error::domain(), PanelProblem::domain);
    }
}

TEST(PanelProblem, AVeryLargeBodyIsReadWhole)
{
    // The detail is 8 MiB long. A body cut short would be broken JSON and lose its detail, so
    // comparing all of it shows that no limit applied. The body has no code, so that comes from
    // the status.
    const QByteArray detail(8 * 1024 * 1024, 'x');
    const auto problem = PanelProblem::fromAnswer(500, R"({"detail":")" + detail + R"("})");
    EXPECT_EQ(problem.detail(), QString::fromLatin1(detail));
    EXPECT_EQ(problem.code(), QStringLiteral("internal_server_error"));
}

TEST(ReasonPhrases, MatchTheRegistry)
{
    TARVELOCK_REQUIRE_CORPUS(path, QStringLiteral("http/reason-phrases.tsv"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text));
    std::map<int, QString> registry;
    // The first line is dropped, so it never counts as an entry.
    file.readLine();
    while (!file.atEnd()) {
        const auto line = QString::fromUtf8(file.readLine()).trimmed();
        if (line.isEmpty())
            continue;
        const auto fields = line.split(QLatin1Char('\t'));
        ASSERT_EQ(fields.size(), 2) << line.toStdString();
        // A status that is not a number becomes 0 and shows up as a difference in the comparison
        // below. For a repeated status, emplace keeps the first phrase.
        registry.emplace(fields[0].toInt(), fields[1]);
    }
    std::map<int, QString> ours;
    for (const auto& entry : ReasonPhrases::standard())
        ours.emplace(entry.status, QString::fromLatin1(entry.phrase));
    // Comparing whole maps catches missing entries as well as extra ones, whatever order the table
    // is in.
    EXPECT_EQ(ours, registry);
    // The lookup is checked apart from the table, since a correct table does not prove that of()
    // finds each entry.
    for (const auto& [status, phrase] : registry)
        EXPECT_EQ(ReasonPhrases::of(status), phrase) << status;
}
