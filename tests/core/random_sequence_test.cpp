// The game's generator draws glibc's random() sequence for every seed, so recordings replay on
// any machine; this runs against the C library of the machine under test (desktop and ARM).
#include <gtest/gtest.h>

#include <cstdlib>

#include "rules/random.h"

namespace {

#ifndef __GLIBC__
#error "these tests compare the game's generator with glibc's random()"
#endif

// Draws from both generators after seeding them alike; returns the first draw that differs.
long firstMismatch(unsigned seed, long draws) {
    seedRandom(seed);
    srandom(seed);
    for (long i = 0; i < draws; ++i)
        if (nextRandom() != random()) return i;
    return -1;
}

TEST(RandomSequence, MatchesGlibcOverMillionsOfDraws) {
    EXPECT_EQ(firstMismatch(1765792800u, 4'000'000), -1);
}

TEST(RandomSequence, MatchesGlibcForEdgeSeeds) {
    // 0 (which the library turns into 1), the small seeds, and the seeds with the top bit set,
    // which the library's seeding takes as negative words.
    const unsigned seeds[] = {0u,          1u,          2u,          41u,         127773u,
                              2147483646u, 2147483647u, 2147483648u, 3000000000u, 4294967295u};
    for (const unsigned seed : seeds)
        EXPECT_EQ(firstMismatch(seed, 200'000), -1) << "seed " << seed;
}

TEST(RandomSequence, ReseedingRestartsTheSequence) {
    seedRandom(77);
    const long first = nextRandom();
    for (int i = 0; i < 1000; ++i)
        nextRandom();
    seedRandom(77);
    EXPECT_EQ(nextRandom(), first);
    srandom(77);
    EXPECT_EQ(first, random());
}

}  // namespace
