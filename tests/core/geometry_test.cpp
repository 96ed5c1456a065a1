// Depth lanes, mother-ship depth steps, boxes, the ring wrap and the random draws.
#include <gtest/gtest.h>

#include <vector>

#include "rules/geometry.h"
#include "rules/random.h"

namespace {

RangeHeader headerWith(int16_t groundY, int16_t pastureY) {
    RangeHeader h;
    h.groundY = groundY;
    h.pastureY = pastureY;
    return h;
}

TEST(DepthLane, ThresholdsAreStrict) {
    // base = 150 - 100 / 2 = 100: thresholds 126, 142, ..., 222.
    const RangeHeader h = headerWith(100, 150);
    const struct {
        int16_t y;
        int16_t lane;
    } cases[] = {{-500, 1}, {126, 1}, {127, 2}, {142, 2}, {143, 3},  {206, 6},
                 {207, 7},  {222, 7}, {223, 8}, {240, 8}, {32767, 8}};
    for (const auto& c : cases)
        EXPECT_EQ(depthLane(h, c.y), c.lane) << "y " << c.y;
}

TEST(DepthLane, HalvesGroundTowardZero) {
    // groundY -7 halves to -3, so base = 10 + 3 = 13 and the first threshold is 39.
    const RangeHeader h = headerWith(-7, 10);
    EXPECT_EQ(depthLane(h, 39), 1);
    EXPECT_EQ(depthLane(h, 40), 2);
}

TEST(BossDepth, ThresholdsCountWhenReached) {
    const struct {
        int16_t y;
        int16_t step;
    } cases[] = {{-20, 1}, {34, 1},  {35, 2},  {59, 2}, {60, 3},
                 {110, 5}, {159, 6}, {160, 7}, {900, 7}};
    for (const auto& c : cases)
        EXPECT_EQ(bossDepth(c.y), c.step) << "y " << c.y;
}

TEST(PointInBox, EdgesAreOutside) {
    const Box b{10, 20, 30, 40};
    EXPECT_TRUE(pointInBox(11, 21, b));
    EXPECT_TRUE(pointInBox(29, 39, b));
    EXPECT_FALSE(pointInBox(10, 30, b));
    EXPECT_FALSE(pointInBox(30, 30, b));
    EXPECT_FALSE(pointInBox(20, 20, b));
    EXPECT_FALSE(pointInBox(20, 40, b));
}

TEST(RingWrap, OvershootIsDropped) {
    const int16_t lastX = 3199;
    EXPECT_EQ(wrapRangeX(wrap16(lastX + 3), lastX), 0);
    EXPECT_EQ(wrapRangeX(-1, lastX), lastX);
    EXPECT_EQ(wrapRangeX(-300, lastX), lastX);
    EXPECT_EQ(wrapRangeX(lastX, lastX), lastX);
    EXPECT_EQ(wrapRangeX(0, lastX), 0);
}

TEST(RandomUpTo, StaysWithinOneToN) {
    EXPECT_EQ(randomUpToFrom(4, 0), 1);
    EXPECT_EQ(randomUpToFrom(4, 2147483647L), 4);
    EXPECT_EQ(randomUpToFrom(4, 536870912L), 2);  // exactly a quarter
    EXPECT_EQ(randomUpToFrom(9999, 2147483647L), 9999);
    EXPECT_EQ(randomUpToFrom(3199, 2147483647L), 3199);
}

// The whole-number form gives what n x (r x 2^-31) in double precision, truncated, gives: for
// every n the game draws with (and a few it never does: 1, 0, negative) and generator values at
// both ends and spread over the whole range.
TEST(RandomUpTo, MatchesTheDoublePrecisionProduct) {
    const int32_t ns[] = {1, 4, 8, 9, 50, 69, 100, 200, 1000, 9999, 3199, 32767, 216, 0, -7};
    std::vector<long> rs = {0, 1, 2, 536870911L, 536870912L, 1073741824L, 2147483646L, 2147483647L};
    for (long r = 12345; r < 2147483647L - 7919L * 65537L; r += 7919L * 65537L)
        rs.push_back(r);
    for (int32_t n : ns) {
        for (long r : rs) {
            const double product = static_cast<double>(n) * (static_cast<double>(r) / 2147483648.0);
            const auto expected = static_cast<int16_t>(static_cast<long>(product) + 1);
            ASSERT_EQ(randomUpToFrom(n, r), expected) << "n " << n << ", r " << r;
        }
    }
}

TEST(RandomPickers, NeverGiveExcludedDirections) {
    seedRandom(7);
    for (int i = 0; i < 2000; ++i) {
        const int16_t d = randomDir();
        EXPECT_TRUE(d >= 2 && d <= 9 && d != 5) << d;
        const int16_t up = randomDirUp();
        EXPECT_TRUE(up >= 7 && up <= 9) << up;
        const int16_t down = randomDirDown();
        EXPECT_TRUE(down == 1 || down == 2 || down == 3 || down == 6) << down;
    }
}

}  // namespace
