/*
 * Builds codes character by character and byte by byte from the system generator, for a person to
 * type or a program to send.
 */
#include "tools/devpanel/RandomCodes.h"

#include <QByteArray>
#include <QRandomGenerator>

namespace tarvelock::devpanel {

namespace {

constexpr char consonants[] = "BCDFGHJKLMNPQRSTVWXZ";
constexpr int consonantCount = sizeof(consonants) - 1;

} // namespace

QString RandomCodes::userCode()
{
    QString code;
    for (int i = 0; i < 8; ++i) {
        if (i == 4)
            code += QLatin1Char('-');
        code += QLatin1Char(consonants[QRandomGenerator::system()->bounded(consonantCount)]);
    }
    return code;
}

QString RandomCodes::opaque(int bytes)
{
    QByteArray raw(bytes, Qt::Uninitialized);
    for (char& byte : raw)
        byte = char(QRandomGenerator::system()->bounded(256));
    // 32 bytes come out as 43 characters, since the one padding sign is left off.
    return QString::fromLatin1(raw.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

} // namespace tarvelock::devpanel
