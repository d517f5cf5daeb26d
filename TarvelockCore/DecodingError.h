#pragma once

#include "TarvelockCore/Error.h"

#include <QStringList>

namespace tarvelock {

// A record could not be read from its JSON. The coding path names the keys (and list
// indexes) that lead to the offending value; the debug description says what was wrong.
class DecodingError : public Error {
public:
    enum class Kind { keyNotFound, valueNotFound, typeMismatch, dataCorrupted };

    static inline const QString domain = QStringLiteral("NSCocoaErrorDomain");

    DecodingError(Kind kind, QStringList codingPath, QString debugDescription);

    Kind kind() const { return m_kind; }
    const QStringList& codingPath() const { return m_codingPath; }
    const QString& debugDescription() const { return m_debugDescription; }

private:
    Kind m_kind;
    QStringList m_codingPath;
    QString m_debugDescription;
};

} // namespace tarvelock
