#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace tarvelock {

// One message of a Qt Linguist catalog (.ts): a text of the code in its context, and what the
// catalog gives for it.
struct CatalogMessage {
    QString context;
    QString source;
    bool numerus = false;
    // "unfinished", "vanished", "obsolete" or empty for a finished translation.
    QString state;
    // The translation, or each of its plural forms.
    QStringList translations;
};

class CatalogCheck {
public:
    static QList<CatalogMessage> read(const QByteArray& ts);

    // What keeps `catalog` from translating every text of `code` (the catalog lupdate writes
    // from the sources): a text it lacks, one left unfinished or empty, and a translation whose
    // placeholders (%1, %n, ...) are not those of its source, each as often. One line each.
    static QStringList faults(const QList<CatalogMessage>& code, const QList<CatalogMessage>& catalog);
};

} // namespace tarvelock
