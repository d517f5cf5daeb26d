#pragma once

#include <QLocale>
#include <QStringList>
#include <QTranslator>

#include <memory>

namespace tarvelock {

// The client's texts in the user's language. Of the languages asked for, in order, the first
// that the client has a catalog for is loaded, together with Qt's own texts in it; English, or
// none of them, keeps the texts as they are written. Numbers are then written in that language's
// form and, for a right-to-left language, the layouts mirror. Undone when destroyed.
class Translations {
public:
    // The languages a Qt program takes from the environment: LANGUAGE, then LC_ALL, LC_MESSAGES
    // and LANG.
    static QStringList environmentLanguages();

    explicit Translations(const QStringList& languages = environmentLanguages());
    ~Translations();
    Translations(const Translations&) = delete;
    Translations& operator=(const Translations&) = delete;

    // The catalog's name, such as "de" or "pt_BR"; empty when the texts are English.
    QString language() const { return m_language; }

private:
    QString m_language;
    std::unique_ptr<QTranslator> m_client;
    std::unique_ptr<QTranslator> m_qt;
};

} // namespace tarvelock
