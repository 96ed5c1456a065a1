// randomUpTo and the direction pickers on the POSIX random() generator.
#include "rules/random.h"

#include <cstdlib>

int16_t randomUpToFrom(float n, long r) {
    const double fraction = static_cast<double>(r) * (1.0 / 2147483648.0);
    return static_cast<int16_t>(static_cast<long>(static_cast<double>(n) * fraction) + 1);
}

int16_t randomUpTo(float n) {
    return randomUpToFrom(n, random());
}

int16_t randomDirDown() {
    const int16_t d = randomUpTo(4);
    return d == 4 ? 6 : d;
}

int16_t randomDirUp() {
    const int16_t d = randomUpTo(4);
    if (d == 1) return 7;
    if (d == 2) return 8;
    return 9;
}

int16_t randomDir() {
    int16_t d;
    do {
        d = static_cast<int16_t>(randomUpTo(8) + 1);
    } while (d == 5);
    return d;
}

void seedRandom(unsigned seed) {
    srandom(seed);
}
