/*
 * Turns the XML of a .ts file into a flat list of messages and compares two such lists by context
 * and source text. read() walks the stream once and carries the current context and message from
 * element to element; faults() indexes the catalog and looks up the code's messages in it. A
 * message yields at most one fault line, since the first problem found ends its check. Messages
 * found just in the catalog are not reported.
 */
#include "tests/l10n/CatalogCheck.h"

#include <QHash>
#include <QRegularExpression>
#include <QXmlStreamReader>

#include <algorithm>

namespace tarvelock {

namespace {

QStringList placeholders(const QString& text)
{
    // Matches %n and %1 to %99, with an optional L that is removed below, so "%L1" and "%1" count
    // as the same placeholder.
    static const QRegularExpression pattern(QStringLiteral("%L?(?:n|[1-9][0-9]?)"));
    QStringList found;
    for (auto match = pattern.globalMatch(text); match.hasNext();)
        found.append(match.next().captured().remove(QLatin1Char('L')));
    // Sorted, so that a translation may reorder placeholders; duplicates stay, so "%1 %1" differs
    // from "%1".
    std::sort(found.begin(), found.end());
    return found;
}

QString key(const CatalogMessage& message)
{
    // The null character keeps the pairs "ab", "c" and "a", "bc" from sharing a key.
    return message.context + QChar(0) + message.source;
}

QString shortText(const QString& text)
{
    const auto line = text.section(QLatin1Char('\n'), 0, 0);
    return line.size() > 60 ? line.left(60) + QStringLiteral("…") : line;
}

} // namespace

QList<CatalogMessage> CatalogCheck::read(const QByteArray& ts)
{
    QList<CatalogMessage> messages;
    QXmlStreamReader xml(ts);
    QString context;
    CatalogMessage message;
    while (!xml.atEnd()) {
        const auto token = xml.readNext();
        if (token == QXmlStreamReader::EndElement && xml.name() == u"message") {
            // Appended at the end tag, once the child elements have filled it in.
            messages.append(message);
            continue;
        }
        if (token != QXmlStreamReader::StartElement)
            continue;
        const auto name = xml.name();
        if (name == u"name") {
            context = xml.readElementText();
        } else if (name == u"message") {
            message = CatalogMessage{
                context, {}, xml.attributes().value(QStringLiteral("numerus")) == u"yes", {}, {}};
        } else if (name == u"source") {
            message.source = xml.readElementText();
        } else if (name == u"translation") {
            message.state = xml.attributes().value(QStringLiteral("type")).toString();
            // A plural message's translation element holds numerusform children, on which
            // readElementText() would raise an error and end the loop.
            if (!message.numerus)
                message.translations = {xml.readElementText()};
        } else if (name == u"numerusform") {
            message.translations.append(xml.readElementText());
        }
    }
    return messages;
}

QStringList CatalogCheck::faults(const QList<CatalogMessage>& code, const QList<CatalogMessage>& catalog)
{
    // insert() replaces an equal key, so of duplicate messages the last one counts.
    QHash<QString, CatalogMessage> translated;
    for (const auto& message : catalog)
        translated.insert(key(message), message);
    QStringList faults;
    for (const auto& wanted : code) {
        const auto where =
            wanted.context + QStringLiteral(" \"") + shortText(wanted.source) + QLatin1Char('"');
        const auto found = translated.constFind(key(wanted));
        if (found == translated.constEnd()) {
            faults.append(where + QStringLiteral(": missing"));
            continue;
        }
        if (!found->state.isEmpty()) {
            faults.append(where + QStringLiteral(": ") + found->state);
            continue;
        }
        if (found->translations.isEmpty()) {
            faults.append(where + QStringLiteral(": empty"));
            continue;
        }
        const auto expected = placeholders(wanted.source);
        for (const auto& translation : found->translations) {
            if (translation.isEmpty()) {
                faults.append(where + QStringLiteral(": empty"));
                break;
            }
            // A plural form may leave out %n, as languages with one form for "one" do.
            auto given = placeholders(translation);
            auto needed = expected;
            // %n is dropped from both sides, while the other placeholders must still match in each
            // form.
            if (wanted.numerus) {
                needed.removeAll(QStringLiteral("%n"));
                given.removeAll(QStringLiteral("%n"));
            }
            if (given != needed) {
                faults.append(where + QStringLiteral(": placeholders ") + given.join(QLatin1Char(' ')) +
                              QStringLiteral(" instead of ") + needed.join(QLatin1Char(' ')));
                break;
            }
        }
    }
    return faults;
}

} // namespace tarvelock
