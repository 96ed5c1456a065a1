// The game's random numbers: one generator, drawn only through these operations and in the
// order the rules give, so a seed and the pad's events replay a game exactly.
#pragma once

#include <cstdint>

// A whole number from 1 to n from the generator value r (0 to 2^31 - 1): 1 + n x r / 2^31,
// truncated toward zero. No floating point: it runs in every frame on a processor without a
// floating-point unit.
int16_t randomUpToFrom(int32_t n, long r);

// The next value (0 to 2^31 - 1) of the game's generator: glibc's random() sequence, the same
// on every machine and in the browser.
long nextRandom();

// A whole number from 1 to n from the next value of the generator.
int16_t randomUpTo(int32_t n);

// Directions for the movement rules: {2, 3, 4, 6, 7, 8, 9}, {7, 8, 9} and {1, 2, 3, 6}.
int16_t randomDir();
int16_t randomDirUp();
int16_t randomDirDown();

// Seeds the generator; the game does it once, at start-up, with the time.
void seedRandom(unsigned seed);
