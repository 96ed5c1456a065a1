// randomUpTo and the direction pickers on the POSIX random() generator.
#include "rules/random.h"

#include <cstdlib>

int16_t randomUpToFrom(int32_t n, long r) {
    // n x r / 2^31 truncated toward zero, in whole numbers: the handheld's processor has no
    // floating-point unit, and the product is exact either way for every n the game uses.
    const int64_t scaled = static_cast<int64_t>(n) * static_cast<int64_t>(r) / 2147483648LL;
    return static_cast<int16_t>(scaled + 1);
}

int16_t randomUpTo(int32_t n) {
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
