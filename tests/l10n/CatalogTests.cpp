/*
 * Checks the catalog comparison on small hand-written catalogs, then applies it to the shipped
 * ones. The first test wraps message fragments in a minimal .ts document and compares the fault
 * lines with a table; the second runs lupdate over the sources to get the current texts and holds
 * each configured catalog against them. The texts of the code and the catalogs under test pass
 * through the same reader, so both sides have the same form.
 */
#include "tests/l10n/CatalogCheck.h"

#include <gmock/gmock.h>

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

using namespace tarvelock;

namespace {

// `messages` goes unescaped between the context's tags, so it has to be well-formed message
// elements; the context name becomes the prefix of the fault lines.
QByteArray catalog(const char* messages)
{
    return QByteArray(
               "<?xml version=\"1.0\" encoding=\"utf-8\"?><!DOCTYPE TS><TS version=\"2.1\" language=\"de\">"
               "<context><name>tarvelock::Row</name>") +
           messages + "</context></TS>";
}

// The code's texts of the cases below: one plain, one with a placeholder, one plural.
const QList<CatalogMessage> code = CatalogCheck::read(
    catalog("<message><source>Copy</source><translation type=\"unfinished\"></translation></message>"
            "<message><source>Open %1</source><translation type=\"unfinished\"></translation></message>"
            "<message numerus=\"yes\"><source>%1 of %2</source><translation type=\"unfinished\">"
            "<numerusform></numerusform><numerusform></numerusform></translation></message>"));

// The three finished translations that match `code`; a case replaces or drops one of them and
// keeps the others, so that a fault line can come just from the change.
const char* const copy = "<message><source>Copy</source><translation>Kopieren</translation></message>";
const char* const open = "<message><source>Open %1</source><translation>%1 öffnen</translation></message>";
const char* const count = "<message numerus=\"yes\"><source>%1 of %2</source><translation>"
                          "<numerusform>%1 von %2</numerusform><numerusform>%1 von %2</numerusform>"
                          "</translation></message>";

struct Case {
    const char* name;
    QByteArray messages;
    // The expected fault lines in the order of `code`; empty for a complete catalog.
    QStringList faults;
};

} // namespace

TEST(CatalogCheckTest, findsEveryTextACatalogDoesNotTranslate)
{
    const QString row = QStringLiteral("tarvelock::Row ");
    // Expected lines hold the placeholders sorted. For "%1 von allen" the given list is %1 and the
    // needed one %1 %2; a translation with none gives an empty list, hence the two spaces in
    // "placeholders  instead of %1".
    const std::vector<Case> cases{
        {"complete", QByteArray(copy) + open + count, {}},
        {"a text missing", QByteArray(open) + count, {row + QStringLiteral("\"Copy\": missing")}},
        {"a text unfinished",
         QByteArray("<message><source>Copy</source><translation type=\"unfinished\">Kopieren</translation>"
                    "</message>") +
             open + count,
         {row + QStringLiteral("\"Copy\": unfinished")}},
        {"a translation empty",
         QByteArray("<message><source>Copy</source><translation></translation></message>") + open + count,
         {row + QStringLiteral("\"Copy\": empty")}},
        {"a placeholder dropped",
         QByteArray(copy) + "<message><source>Open %1</source><translation>Öffnen</translation></message>" +
             count,
         {row + QStringLiteral("\"Open %1\": placeholders  instead of %1")}},
        {"a placeholder doubled",
         QByteArray(copy) +
             "<message><source>Open %1</source><translation>%1 %1 öffnen</translation></message>" + count,
         {row + QStringLiteral("\"Open %1\": placeholders %1 %1 instead of %1")}},
        {"a placeholder renumbered",
         QByteArray(copy) +
             "<message><source>Open %1</source><translation>%2 öffnen</translation></message>" + count,
         {row + QStringLiteral("\"Open %1\": placeholders %2 instead of %1")}},
        {"one plural form without its placeholder",
         QByteArray(copy) + open +
             "<message numerus=\"yes\"><source>%1 of %2</source><translation><numerusform>%1 von %2"
             "</numerusform><numerusform>%1 von allen</numerusform></translation></message>",
         {row + QStringLiteral("\"%1 of %2\": placeholders %1 instead of %1 %2")}},
        {"one plural form empty",
         QByteArray(copy) + open +
             "<message numerus=\"yes\"><source>%1 of %2</source><translation><numerusform>%1 von %2"
             "</numerusform><numerusform></numerusform></translation></message>",
         {row + QStringLiteral("\"%1 of %2\": empty")}},
    };
    // Compared as one joined string, so a fault too many, too few or out of order fails the case.
    for (const auto& c : cases)
        EXPECT_EQ(CatalogCheck::faults(code, CatalogCheck::read(catalog(c.messages)))
                      .join(QLatin1Char('\n'))
                      .toStdString(),
                  c.faults.join(QLatin1Char('\n')).toStdString())
            << c.name;
}

// The shipped catalogs against the texts lupdate finds in the sources now.
TEST(CatalogCheckTest, everyShippedCatalogTranslatesEveryTextOfTheCode)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const auto extracted = folder.filePath(QStringLiteral("code.ts"));
    // No source locations are written; read() does not use them.
    QStringList arguments{QStringLiteral("-silent"), QStringLiteral("-locations"), QStringLiteral("none"),
                          QStringLiteral("-I"), QStringLiteral(TARVELOCK_SOURCE_DIR)};
    // The folders come from the build as one string separated by '|'.
    arguments += QStringLiteral(TARVELOCK_TEXT_FOLDERS).split(QLatin1Char('|'));
    arguments << QStringLiteral("-ts") << extracted;
    QProcess lupdate;
    lupdate.start(QStringLiteral(TARVELOCK_LUPDATE), arguments);
    // Allows two minutes (120000 ms); the result is also false when lupdate could not be started.
    ASSERT_TRUE(lupdate.waitForFinished(120000));
    ASSERT_EQ(lupdate.exitCode(), 0) << lupdate.readAllStandardError().toStdString();

    QFile codeFile(extracted);
    ASSERT_TRUE(codeFile.open(QIODevice::ReadOnly));
    const auto codeTexts = CatalogCheck::read(codeFile.readAll());
    // An empty or nearly empty extraction would leave faults() little to look up and let the
    // catalogs pass unchecked.
    ASSERT_GT(codeTexts.size(), 100);

    for (const auto& path : QStringLiteral(TARVELOCK_CATALOGS).split(QLatin1Char('|'))) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
        EXPECT_EQ(CatalogCheck::faults(codeTexts, CatalogCheck::read(file.readAll()))
                      .join(QLatin1Char('\n'))
                      .toStdString(),
                  "")
            << path.toStdString() << " (run the update_translations target, then translate)";
    }
}
