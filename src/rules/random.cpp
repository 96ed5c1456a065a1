// randomUpTo and the direction pickers on the game's own copy of the C library's random()
// generator: the additive feedback generator x[i] = x[i-31] + x[i-3] (mod 2^32), seeded by the
// Park-Miller sequence and run 310 steps in, each draw the top 31 bits. It is the sequence glibc
// gives on every machine, so a run recorded on the desktop replays on ARM and in the browser,
// whose C libraries draw other numbers.
#include "rules/random.h"

#include <array>
#include <cstddef>

namespace {

constexpr int Degree = 31;
constexpr int Separation = 3;

struct FeedbackGenerator {
    std::array<uint32_t, Degree> state{};
    int front = Separation;
    int rear = 0;

    void seed(unsigned seed) {
        // The C library keeps the seed as a signed 32-bit word; 0 would make every word 0.
        int32_t word = static_cast<int32_t>(seed == 0 ? 1u : seed);
        state[0] = static_cast<uint32_t>(word);
        for (int i = 1; i < Degree; ++i) {
            // 16807 * word mod (2^31 - 1) without overflow (Schrage's method).
            const int32_t hi = word / 127773;
            const int32_t lo = word % 127773;
            word = 16807 * lo - 2836 * hi;
            if (word < 0) word += 2147483647;
            state[static_cast<std::size_t>(i)] = static_cast<uint32_t>(word);
        }
        front = Separation;
        rear = 0;
        for (int i = 0; i < 10 * Degree; ++i)
            next();
    }

    long next() {
        uint32_t& sum = state[static_cast<std::size_t>(front)];
        sum += state[static_cast<std::size_t>(rear)];
        front = front + 1 == Degree ? 0 : front + 1;
        rear = rear + 1 == Degree ? 0 : rear + 1;
        return static_cast<long>(sum >> 1);
    }
};

// The process-wide generator, as random() is; the library's default seed is 1.
FeedbackGenerator generator = [] {
    FeedbackGenerator g;
    g.seed(1);
    return g;
}();

}  // namespace

long nextRandom() {
    return generator.next();
}

int16_t randomUpToFrom(int32_t n, long r) {
    // n x r / 2^31 truncated toward zero, in whole numbers: the handheld's processor has no
    // floating-point unit, and the product is exact either way for every n the game uses.
    const int64_t scaled = static_cast<int64_t>(n) * static_cast<int64_t>(r) / 2147483648LL;
    return static_cast<int16_t>(scaled + 1);
}

int16_t randomUpTo(int32_t n) {
    return randomUpToFrom(n, nextRandom());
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
    generator.seed(seed);
}
