#pragma once

#include <QString>

namespace tarvelock::devpanel {

// The random values the Panel hands out. Everything comes from the system's random source,
// since device codes and tokens are bearer secrets that must not be guessable.
class RandomCodes {
public:
    // Eight letters from an alphabet of consonants, in two groups of four ("WDJB-MJHT"): no
    // vowels, so no words, and no letters that read like digits.
    static QString userCode();

    // `bytes` random bytes in unpadded base64url.
    static QString opaque(int bytes);
};

} // namespace tarvelock::devpanel
