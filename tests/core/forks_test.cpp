// Fork throws, their hits on saucers and on the mother ship, and the fork flight.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rules/forks.h"
#include "world_fixture.h"

namespace {

using fixture::LastX;
using Log = std::vector<std::string>;

// The fixture's Guy stands at (1600, 200) in lane 6: the truck picture there (sprite 13) is
// 26 high, so his forks fly along row 185.
constexpr int16_t kForkRow = 185;

// The step is a quarter of the reach left, rounded down, and the reach shrinks by it: 200 gives
// 50, 150 gives 37, 113 gives 28, down to 36, whose step of 9 leaves 27 and frees the slot. The
// limit is tested after the move, so a reach of 30 still flies one step of 7.
TEST(AdvanceForks, AQuarterOfTheReachEachFrameUntilItIs31OrLess) {
    const struct {
        int16_t reach;
        int16_t dir;
        std::vector<int> steps;
    } cases[] = {
        {200, Dir::Right, {50, 37, 28, 21, 16, 12, 9}},
        {160, Dir::Left, {40, 30, 22, 17, 12, 9}},
        {160, Dir::Stand, {40, 30, 22, 17, 12, 9}},  // anything but 6 flies left
        {40, Dir::Right, {10}},
        {30, Dir::Right, {7}},
    };
    for (const auto& c : cases) {
        TestWorld t;
        Fork& f = t.w.forks[3];
        // Starting 10 short of LastX, a first rightward step of 50 already passes the seam, so a
        // wrap would show up in x.
        const int16_t startX = LastX - 10;  // fork x never wraps
        f = Fork{startX, 100, c.reach, 2, ForkState::Flying, c.dir};
        int x = startX;
        for (size_t i = 0; i < c.steps.size(); ++i) {
            ASSERT_EQ(f.state, ForkState::Flying) << "reach " << c.reach << " step " << i;
            advanceForks(t.w);
            x += c.dir == Dir::Right ? c.steps[i] : -c.steps[i];
            EXPECT_EQ(f.x, x) << "reach " << c.reach << " step " << i;
        }
        EXPECT_EQ(f.state, ForkState::Free) << "reach " << c.reach;
        advanceForks(t.w);
        EXPECT_EQ(f.x, x);  // a free slot stays put
    }
}

// The row is the Guy's y less half the truck picture's height, less 2. In lane 6 that is 200 - 13
// - 2 = 185; the pictures of lanes 2, 8 and 1 give halves of 9, 15 and 8.
TEST(ThrowFork, TakesTheFirstFreeSlotAtTheTrucksHeightInItsLane) {
    const struct {
        int16_t lane;
        int16_t status;
        int16_t row;
    } cases[] = {
        {6, GuyStatus::Free, kForkRow},
        {2, GuyStatus::Free, 200 - 9 - 2},
        {8, GuyStatus::CarriedOff, 200 - 15 - 2},  // a grabbed Guy still throws
        {1, GuyStatus::Stunned, 200 - 8 - 2},
    };
    for (const auto& c : cases) {
        TestWorld t;
        t.w.guy.z = c.lane;
        t.w.guy.status = c.status;
        t.w.guy.dir = Dir::Left;
        // With slots 0 and 1 in flight the throw must land in slot 2, and slot 3 staying free
        // shows that one throw uses one slot.
        t.w.forks[0].state = ForkState::Flying;
        t.w.forks[1].state = ForkState::Flying;
        throwFork(t.w);
        const Fork& f = t.w.forks[2];
        EXPECT_EQ(f.state, ForkState::Flying) << "lane " << c.lane;
        EXPECT_EQ(f.x, 1600);
        EXPECT_EQ(f.y, c.row) << "lane " << c.lane;
        EXPECT_EQ(f.z, c.lane);
        EXPECT_EQ(f.dir, Dir::Left);
        EXPECT_EQ(f.reach, 200);
        EXPECT_EQ(t.w.forks[3].state, ForkState::Free);
        EXPECT_EQ(t.sound.log, Log{"play 5"});
    }
}

TEST(ThrowFork, WithEverySlotBusyNothingHappens) {
    TestWorld t;
    for (Fork& f : t.w.forks)
        f = Fork{1, 2, 99, 4, ForkState::Flying, Dir::Left};
    // This saucer lies in the fork's path, so it would be hit if the throw went on without a slot.
    // The reach of 99 serves the same end, since a new throw would overwrite it.
    t.saucer(0) = hoveringSaucer(1700, kForkRow);
    throwFork(t.w);
    for (const Fork& f : t.w.forks)
        EXPECT_EQ(f.reach, 99);
    EXPECT_EQ(t.saucer(0).state, SaucerState::Hunting);
    EXPECT_EQ(t.w.guy.score, 0u);
    EXPECT_TRUE(t.sound.log.empty());
}

TEST(ThrowFork, HitsOnlySaucersStrictlyWithinSixRows) {
    for (int dy = -6; dy <= 6; ++dy) {
        TestWorld t;
        t.saucer(0) = hoveringSaucer(1700, static_cast<int16_t>(kForkRow + dy));
        throwFork(t.w);
        // Both bounds are open: offsets -5 to 5 hit, that is rows 180 to 190. A hit cuts the reach
        // to the distance, 1700 - 1600 = 100, while a miss leaves the full 200.
        const bool hit = dy > -6 && dy < 6;
        EXPECT_EQ(t.saucer(0).state, hit ? SaucerState::Hit : SaucerState::Hunting) << dy;
        EXPECT_EQ(t.w.forks[0].reach, hit ? 100 : 200) << dy;
    }
}

TEST(ThrowFork, TheLowestSlotOnThePathTakesTheHitNotTheNearest) {
    for (int16_t level : {1, 5}) {
        TestWorld t;
        t.w.guy.level = level;
        t.w.guy.score = 3;
        t.saucer(0).state = SaucerState::Down;  // wrecks, idle and hit saucers are no targets
        t.saucer(0).x = 1610;
        t.saucer(0).y = kForkRow;
        t.saucer(1) = hoveringSaucer(1620, kForkRow);
        t.saucer(1).state = SaucerState::Idle;
        t.saucer(2) = hoveringSaucer(1630, kForkRow);
        t.saucer(2).state = SaucerState::Hit;
        // Slot 4 is farther away than slot 6, at 1750 against 1640, yet it wins because the lowest
        // eligible slot takes the hit. A beaming saucer is as good a target as a hunting one.
        t.saucer(4) = hoveringSaucer(1750, kForkRow);
        t.saucer(4).state = SaucerState::Beaming;
        t.saucer(4).speed = 7;
        t.saucer(6) = hoveringSaucer(1640, kForkRow);
        throwFork(t.w);

        const Saucer& hit = t.saucer(4);
        EXPECT_EQ(hit.state, SaucerState::Hit);
        EXPECT_EQ(hit.timer, 8);
        EXPECT_EQ(hit.dir, Dir::Stand);
        EXPECT_EQ(hit.speed, 7);
        EXPECT_EQ(t.saucer(6).state, SaucerState::Hunting);
        EXPECT_EQ(t.w.forks[0].reach, 150);
        EXPECT_EQ(t.w.guy.score, 3u + 10000u * static_cast<uint32_t>(level));
        EXPECT_EQ(t.sound.log, (Log{"play 5", "play 7"}));
    }
}

TEST(ThrowFork, ThePathRunsTwoHundredPixelsAcrossTheSeamAndExcludesItsEnds) {
    const struct {
        // Across the seam the two parts add up, with no step counted between LastX and 0: from
        // LastX - 50 to 100 is 50 + 100 = 150. A saucer exactly on LastX is missed there, since
        // the first part leaves out its end too.
        int16_t guyX;
        int16_t dir;
        int16_t saucerX;
        int16_t reach;  // 200 when missed
    } cases[] = {
        {1600, Dir::Right, 1600, 200},
        {1600, Dir::Right, 1601, 1},
        {1600, Dir::Right, 1799, 199},
        {1600, Dir::Right, 1800, 200},
        {1600, Dir::Right, 1599, 200},
        {1600, Dir::Left, 1600, 200},
        {1600, Dir::Left, 1599, 1},
        {1600, Dir::Left, 1401, 199},
        {1600, Dir::Left, 1400, 200},
        {LastX - 50, Dir::Right, 100, 150},  // the path goes on from 0 up to 149
        {LastX - 50, Dir::Right, 149, 199},
        {LastX - 50, Dir::Right, 150, 200},
        {LastX - 50, Dir::Right, LastX - 1, 49},
        {LastX - 50, Dir::Right, LastX, 200},
        {50, Dir::Left, LastX - 100, 150},
        {50, Dir::Left, 49, 1},
        {50, Dir::Left, LastX - 150, 200},
    };
    for (const auto& c : cases) {
        TestWorld t;
        t.w.guy.x = c.guyX;
        t.w.guy.dir = c.dir;
        t.saucer(0) = hoveringSaucer(c.saucerX, kForkRow);
        t.saucer(10) = hoveringSaucer(c.saucerX, kForkRow);  // never in play
        throwFork(t.w);
        // The hits in the table have distances from 1 to 199, so 200 can stand for a miss without
        // ambiguity.
        const bool hit = c.reach != 200;
        EXPECT_EQ(t.w.forks[0].reach, c.reach) << c.guyX << " dir " << c.dir << " to " << c.saucerX;
        EXPECT_EQ(t.saucer(0).state, hit ? SaucerState::Hit : SaucerState::Hunting);
        EXPECT_EQ(t.saucer(10).state, SaucerState::Hunting);
    }
}

// On the mother-ship level: the ship at (200, 50) as picture 160, whose box {20, 30, 100, 60}
// puts its hit edge at x 220 and its rows between 80 and 140.
struct ShipFight : TestWorld {
    // Callers give the fork's row, so the Guy is set 13 + 2 rows lower. The timer starts at 30,
    // away from the 8 and 0 that a hit can leave.
    ShipFight(int16_t forkX, int16_t forkY, int16_t health) {
        w.gameState = GameState::BossFight;
        w.guy.level = 6;
        w.guy.x = forkX;
        w.guy.y = static_cast<int16_t>(forkY + 15);  // lane 6: the fork flies 15 rows up
        w.boss.x = 200;
        w.boss.y = 50;
        w.boss.sprite = fixture::BossSprite;
        w.boss.state = BossState::Flying;
        w.boss.timer = 30;
        w.bossHealth = health;
    }
};

TEST(ThrowFork, AShipHitTakesFiveHitPointsAndStopsTheForkAtItsEdge) {
    ShipFight t(100, 100, 160);
    throwFork(t.w);
    EXPECT_EQ(t.w.bossHealth, 155);
    EXPECT_EQ(t.w.boss.state, BossState::FlyingHit);
    EXPECT_EQ(t.w.boss.timer, 8);
    // The reach becomes the distance to the hit edge plus 4, here 120 + 4 = 124.
    EXPECT_EQ(t.w.forks[0].reach, 220 - 100 + 4);
    EXPECT_EQ(t.w.gameState, GameState::BossFight);
    EXPECT_EQ(t.w.guy.score, 0u);
    EXPECT_EQ(t.sound.log, (Log{"play 5", "play 13"}));
}

TEST(ThrowFork, TheLastFiveHitPointsBringTheShipDown) {
    ShipFight t(100, 100, 5);
    throwFork(t.w);
    EXPECT_EQ(t.w.bossHealth, 0);
    EXPECT_EQ(t.w.boss.timer, 0);
    EXPECT_EQ(t.w.gameState, GameState::BossDown);
    EXPECT_EQ(t.sound.log, (Log{"play 5", "play 13", "play 14"}));
}

// A fork that misses on this level has a reach of 160. From x 60 that ends exactly on the edge at
// 220, which is not enough; from 61 it ends at 221 and hits. The rows are open at both ends too,
// so 81 and 139 hit while 80 and 140 do not.
TEST(ThrowFork, TheShipIsHitOnlyByARightwardForkReachingItsBoxRows) {
    const struct {
        int16_t forkX;
        int16_t forkY;
        bool hit;
    } cases[] = {
        {60, 100, false}, {61, 100, true},   {100, 80, false}, {100, 81, true},
        {100, 139, true}, {100, 140, false}, {300, 100, true},  // the box has no far side
    };
    for (const auto& c : cases) {
        ShipFight t(c.forkX, c.forkY, 160);
        throwFork(t.w);
        EXPECT_EQ(t.w.bossHealth, c.hit ? 155 : 160) << c.forkX << "," << c.forkY;
        // Beyond the edge the same sum goes negative: a fork thrown at x 300 gets a reach of 224 -
        // 300 = -76.
        EXPECT_EQ(t.w.forks[0].reach, c.hit ? 224 - c.forkX : 160);
    }

    // Apart from the direction this is the throw that hits from (100, 100), so the direction alone
    // decides.
    ShipFight left(100, 100, 160);
    left.w.guy.dir = Dir::Left;
    throwFork(left.w);
    EXPECT_EQ(left.w.bossHealth, 160);
    EXPECT_EQ(left.w.forks[0].reach, 160);
    EXPECT_EQ(left.sound.log, Log{"play 5"});

    ShipFight boxless(100, 100, 160);  // the box comes from the ship's own picture
    boxless.w.boss.sprite = fixture::BossSprite + 1;
    throwFork(boxless.w);
    EXPECT_EQ(boxless.w.bossHealth, 160);
}

// Left from 40 to 100 runs 40 down to 0 and then from LastX down to 100, 40 + LastX - 100 in all.
// Equal positions give 0, not a full lap, and Stand is measured like Right.
TEST(WrapDistance, GoesTheWayTheForkFacesAcrossTheSeam) {
    const struct {
        int16_t from;
        int16_t to;
        int16_t dir;
        int16_t distance;
    } cases[] = {
        {100, 40, Dir::Left, 60},
        {40, 100, Dir::Left, 40 + LastX - 100},
        {50, 50, Dir::Left, 0},
        {40, 100, Dir::Right, 60},
        {100, 40, Dir::Right, 40 + LastX - 100},
        {40, 100, Dir::Stand, 60},
        {50, 50, Dir::Right, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(wrapDistance(LastX, c.from, c.to, c.dir), c.distance)
            << c.from << " to " << c.to << " dir " << c.dir;
}

}  // namespace
