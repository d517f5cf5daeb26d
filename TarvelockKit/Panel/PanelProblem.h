#pragma once

#include "TarvelockCore/Error.h"

#include <QByteArrayView>

#include <optional>

namespace tarvelock {

// A Panel answer outside the success range. Its description is what the user sees: the
// detail when there is one (even empty), else a non-empty title, else the bare status.
class PanelProblem : public Error {
public:
    static inline const QString domain = QStringLiteral("Tarvelock.PanelProblem");

    PanelProblem(int status, QString code, QString title, std::optional<QString> detail);

    // Reads the problem body leniently: a body that is empty, not JSON or not a problem object
    // counts as no body, and `code` then comes from the status's reason phrase.
    static PanelProblem fromAnswer(int status, QByteArrayView body);

    // The code derived from a status alone: its reason phrase, lower-cased, spaces as "_".
    static QString codeForStatus(int status);

    int status() const { return m_status; }
    // The machine-readable problem code. It hides Error::code(), which for a problem holds
    // the status.
    const QString& code() const { return m_code; }
    const QString& title() const { return m_title; }
    const std::optional<QString>& detail() const { return m_detail; }

    friend bool operator==(const PanelProblem& a, const PanelProblem& b)
    {
        return a.m_status == b.m_status && a.m_code == b.m_code && a.m_title == b.m_title &&
               a.m_detail == b.m_detail;
    }

private:
    int m_status;
    QString m_code;
    QString m_title;
    std::optional<QString> m_detail;
};

} // namespace tarvelock
