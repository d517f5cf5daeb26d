#pragma once

#include <QString>

#include <exception>
#include <string>

namespace tarvelock {

// The base of every error the client raises: a domain, a code and the text a user may see.
class Error : public std::exception {
public:
    Error(QString domain, long long code, QString localizedDescription);

    const QString& domain() const { return m_domain; }
    long long code() const { return m_code; }
    const QString& localizedDescription() const { return m_description; }

    const char* what() const noexcept override { return m_what.c_str(); }

private:
    QString m_domain;
    long long m_code;
    QString m_description;
    std::string m_what;
};

} // namespace tarvelock
