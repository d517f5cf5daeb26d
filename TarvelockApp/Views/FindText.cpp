/*
 * Folds a text for comparison along one of two paths: pure ASCII is lowered byte by byte at its
 * own length, anything else goes through Unicode decomposition.
 */
#include "TarvelockApp/Views/FindText.h"

#include <QString>

namespace tarvelock {

namespace {

bool isAscii(std::string_view text)
{
    for (const char byte : text) {
        // A plain char may be signed, which would make bytes from 0x80 up negative and let them
        // pass as ASCII.
        if (static_cast<unsigned char>(byte) >= 0x80)
            return false;
    }
    return true;
}

} // namespace

std::string findText(std::string_view utf8)
{
    if (isAscii(utf8)) {
        std::string folded(utf8);
        for (char& byte : folded)
            byte = asciiLower(byte);
        return folded;
    }
    // Decomposing turns "é" into "e" and a combining accent, which the loop then drops.
    const QString decomposed =
        QString::fromUtf8(utf8.data(), qsizetype(utf8.size())).normalized(QString::NormalizationForm_KD);
    QString bare;
    bare.reserve(decomposed.size());
    for (const QChar character : decomposed) {
        const auto category = character.category();
        if (category != QChar::Mark_NonSpacing && category != QChar::Mark_SpacingCombining &&
            category != QChar::Mark_Enclosing)
            bare.append(character);
    }
    return bare.toCaseFolded().toStdString();
}

} // namespace tarvelock
