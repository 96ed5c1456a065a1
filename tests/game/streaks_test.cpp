// Fork streaks: which forks show, where they start, their edge cuts and the colour ramp.
#include "draw/streaks.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "draw_fixture.h"

namespace {

constexpr Rgb kBlack{0, 0, 0};
constexpr int kRow = 100;

// The ramp colour k blended over black: each channel times alpha / 256, give or take the
// rounding of the blend.
bool looksLikeRamp(Rgb c, int k) {
    const int alpha = 192 + 8 * k;
    const int expected[] = {(175 + 10 * k) * alpha / 256, (141 - 10 * k) * alpha / 256,
                            (69 - 8 * k) * alpha / 256};
    const int got[] = {c.r, c.g, c.b};
    for (int i = 0; i < 3; ++i) {
        if (std::abs(got[i] - expected[i]) > 2) return false;
    }
    return true;
}

// The lane-2 fixture world with a black screen; the range's lastX is 511.
class Streaks : public DrawFixture {
  protected:
    Streaks() { fillSurface(screen.get(), kBlack); }

    void expectRowsBlack() {
        for (int x = 0; x < 320; ++x) {
            ASSERT_EQ(pixelAt(screen.get(), x, kRow), kBlack) << "x " << x;
            ASSERT_EQ(pixelAt(screen.get(), x, kRow + 1), kBlack) << "x " << x;
        }
    }

    // Eight segments of seg pixels from start, thrower's end on the left for dir 6.
    void expectStreak(int start, int seg, int16_t dir) {
        for (int k = 0; k < 8; ++k) {
            const int ramp = dir == Dir::Right ? k : 7 - k;
            const int x = start + k * seg + seg / 2;
            EXPECT_TRUE(looksLikeRamp(pixelAt(screen.get(), x, kRow), ramp)) << "x " << x;
            EXPECT_TRUE(looksLikeRamp(pixelAt(screen.get(), x, kRow + 1), ramp)) << "x " << x;
        }
        EXPECT_EQ(pixelAt(screen.get(), start + seg / 2, kRow - 1), kBlack);
        EXPECT_EQ(pixelAt(screen.get(), start + seg / 2, kRow + 2), kBlack);
        if (start > 0) {
            EXPECT_EQ(pixelAt(screen.get(), start - 1, kRow), kBlack);
        }
        const int end = start + 8 * seg;  // the last segment's end column is drawn too
        if (end < 320) {
            EXPECT_TRUE(looksLikeRamp(pixelAt(screen.get(), end, kRow), dir == Dir::Right ? 7 : 0));
        }
        if (end + 1 < 320) {
            EXPECT_EQ(pixelAt(screen.get(), end + 1, kRow), kBlack);
        }
    }
};

TEST_F(Streaks, StreakRampsFromTheThrowersEndToTheFarEnd) {
    drawStreak(screen.get(), 10, kRow, 80, Dir::Right);
    expectStreak(10, 10, Dir::Right);
    fillSurface(screen.get(), kBlack);
    drawStreak(screen.get(), 10, kRow, 80, Dir::Left);
    expectStreak(10, 10, Dir::Left);
}

TEST_F(Streaks, ForksArePlacedOnTheViewAndCutAtTheScreenEdges) {
    struct Case {
        const char* what;
        int16_t view;
        Fork fork;
        bool drawn;
        int start;
        int seg;
    };
    auto flying = [](int16_t x, int16_t dir, int16_t reach) {
        return Fork{x, kRow, reach, 2, ForkState::Flying, dir};
    };
    const Case cases[] = {
        {"reach 32 is drawn", 0, flying(100, Dir::Right, 32), true, 100, 4},
        {"reach 31 is not", 0, flying(100, Dir::Right, 31), false, 0, 0},
        {"a free slot is not", 0, Fork{100, kRow, 100, 2, ForkState::Free, Dir::Right}, false, 0,
         0},
        {"cut at the right edge to 120", 0, flying(200, Dir::Right, 200), true, 200, 15},
        {"leftward, cut at the left edge to 50", 0, flying(50, Dir::Left, 160), true, 0, 6},
        {"leftward, whole", 0, flying(100, Dir::Left, 40), true, 60, 5},
        {"left of a view short of the seam", 100, flying(90, Dir::Right, 200), false, 0, 0},
        {"leftward, left of a view short of the seam", 100, flying(90, Dir::Left, 40), false, 0, 0},
        // Fork x never wraps: a leftward fork can fly on below range x 0.
        {"below range x 0 with a view short of the seam", 100, flying(-50, Dir::Left, 60), false, 0,
         0},
        {"past the seam", 511 - 100, flying(20, Dir::Right, 40), true, 120, 5},
        {"on the view's own side of the seam", 511 - 100, flying(500, Dir::Right, 40), true, 89, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fillSurface(screen.get(), kBlack);
        world.vport.x = c.view;
        world.forks = {};
        world.forks[7] = c.fork;
        drawForks(screen.get(), nullptr, world);
        if (c.drawn) {
            expectStreak(c.start, c.seg, c.fork.dir);
        } else {
            expectRowsBlack();
        }
    }
}

}  // namespace
