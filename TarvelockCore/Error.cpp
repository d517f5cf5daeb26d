/*
 * Keeps a UTF-8 copy of the description, so what() points into the error itself.
 */
#include "TarvelockCore/Error.h"

namespace tarvelock {

Error::Error(QString domain, long long code, QString localizedDescription)
    : m_domain(std::move(domain))
    , m_code(code)
    , m_description(std::move(localizedDescription))
    , m_what(m_description.toStdString())
{
}

} // namespace tarvelock
