/*
 * Sorts the four kinds of decoding failure into two codes, each with one translated text for the
 * user. The coding path and debug description stay out of that text.
 */
#include "TarvelockCore/DecodingError.h"

#include <QCoreApplication>

namespace tarvelock {

namespace {

constexpr int readCorruptCode = 4864;
constexpr int valueNotFoundCode = 4865;

int codeFor(DecodingError::Kind kind)
{
    return kind == DecodingError::Kind::dataCorrupted || kind == DecodingError::Kind::typeMismatch
               ? readCorruptCode
               : valueNotFoundCode;
}

QString describe(DecodingError::Kind kind)
{
    // Chosen by code rather than by kind, so the two cannot disagree: typeMismatch gives 4864 and
    // the format text, keyNotFound 4865 and the missing text.
    return codeFor(kind) == readCorruptCode
               ? QCoreApplication::translate(
                     "tarvelock::DecodingError",
                     "The data couldn’t be read because it isn’t in the correct format.")
               : QCoreApplication::translate("tarvelock::DecodingError",
                                             "The data couldn’t be read because it is missing.");
}

} // namespace

DecodingError::DecodingError(Kind kind, QStringList codingPath, QString debugDescription)
    : Error(domain, codeFor(kind), describe(kind))
    , m_kind(kind)
    , m_codingPath(std::move(codingPath))
    , m_debugDescription(std::move(debugDescription))
{
}

} // namespace tarvelock
