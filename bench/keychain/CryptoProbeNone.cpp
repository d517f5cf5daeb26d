#include "CryptoProbe.h"

// Loading a module and nothing more: the floor the other probes are read against.
CRYPTO_PROBE_ENTRY
{
    unsigned char exponent[128];
    return probe::random(exponent, sizeof exponent) ? 0 : 1;
}
