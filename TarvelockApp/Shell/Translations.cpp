/*
 * Chooses a translation catalog from the program's resources and applies it to the whole process:
 * translators, default locale and layout direction. The constructor does all the work and the
 * destructor reverts it, so the object must be created after the application object and kept while
 * translated texts are needed.
 */
#include "TarvelockApp/Shell/Translations.h"

#include <QCoreApplication>
#include <QFile>
#include <QGuiApplication>
#include <QLibraryInfo>

namespace tarvelock {

namespace {

const QString catalogFolder = QStringLiteral(":/i18n");
const QString catalogPrefix = QStringLiteral("tarvelock_");

bool haveCatalog(const QString& name)
{
    return QFile::exists(catalogFolder + QLatin1Char('/') + catalogPrefix + name + QStringLiteral(".qm"));
}

// The catalog names to try for one language as the environment writes it ("pt-BR", "de_AT",
// "zh_CN.UTF-8"): the name itself, then shorter by one part at a time, then the name of the
// locale it stands for (so "zh" finds zh_CN and "pt" finds pt_BR).
QStringList candidates(QString language)
{
    language = language.section(QLatin1Char('.'), 0, 0).section(QLatin1Char('@'), 0, 0);
    language.replace(QLatin1Char('-'), QLatin1Char('_'));
    QStringList names;
    // "zh_Hant_TW" gives zh_Hant_TW, zh_Hant, zh. The locale name added last may repeat an earlier
    // one, which costs only another lookup.
    for (QString name = language; !name.isEmpty(); name = name.section(QLatin1Char('_'), 0, -2)) {
        names.append(name);
        if (!name.contains(QLatin1Char('_')))
            break;
    }
    names.append(QLocale(language).name());
    return names;
}

bool isEnglish(const QString& language)
{
    const QLocale locale(language);
    // QLocale falls back to C for a name it does not recognise, so such a name counts as English
    // too.
    return locale.language() == QLocale::English || locale.language() == QLocale::C;
}

} // namespace

QStringList Translations::environmentLanguages()
{
    QStringList languages;
    const auto listed = qEnvironmentVariable("LANGUAGE");
    for (const auto& language : listed.split(QLatin1Char(':'), Qt::SkipEmptyParts))
        languages.append(language);
    // Only the first of these that is not empty counts: LANGUAGE "de:fr" with LC_ALL unset and
    // LANG "pl_PL" gives de, fr, pl_PL.
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const auto value = qEnvironmentVariable(variable);
        if (!value.isEmpty()) {
            languages.append(value);
            break;
        }
    }
    return languages;
}

Translations::Translations(const QStringList& languages)
{
    for (const auto& language : languages) {
        for (const auto& name : candidates(language)) {
            if (haveCatalog(name)) {
                m_language = name;
                break;
            }
        }
        // English needs no catalog, so it ends the search: "en_GB" before "de" keeps the English
        // texts even if a German catalog exists.
        if (!m_language.isEmpty() || isEnglish(language))
            break;
    }

    const QLocale system = QLocale::system();
    if (m_language.isEmpty()) {
        // An English system locale keeps its regional formats; any other is replaced, so that
        // numbers match the English texts.
        QLocale::setDefault(system.language() == QLocale::English ? system : QLocale(QLocale::English));
        return;
    }
    m_client = std::make_unique<QTranslator>();
    if (!m_client->load(catalogPrefix + m_language, catalogFolder)) {
        m_client.reset();
        m_language.clear();
        QLocale::setDefault(QLocale(QLocale::English));
        return;
    }
    QCoreApplication::installTranslator(m_client.get());

    const QLocale locale(m_language);
    // With catalog "de" on a de_AT system, the Austrian formats stay.
    QLocale::setDefault(locale.language() == system.language() ? system : locale);
    // Qt's own catalog is optional: without it the client's texts stay translated.
    m_qt = std::make_unique<QTranslator>();
    if (m_qt->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                   QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(m_qt.get());
    else
        m_qt.reset();
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        QGuiApplication::setLayoutDirection(locale.textDirection());
}

Translations::~Translations()
{
    if (m_qt)
        QCoreApplication::removeTranslator(m_qt.get());
    if (m_client)
        QCoreApplication::removeTranslator(m_client.get());
    // The direction was changed only if a client catalog was loaded, whereas the default locale
    // was set on every path.
    if (m_client && qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        QGuiApplication::setLayoutDirection(Qt::LeftToRight);
    QLocale::setDefault(QLocale::system());
}

} // namespace tarvelock
