// The mother ship: arrival, zaps and their strikes, the ship's course and ray, the defeat.
#include "rules/battle.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rules/geometry.h"
#include "rules/random.h"
#include "rules/setup.h"
#include "world_fixture.h"

namespace {

using Log = std::vector<std::string>;

// The ship's pictures by depth step: 120 + 4k wide and 50 + 3k high for step k + 1.
constexpr uint16_t shipWidth(int step) {
    return static_cast<uint16_t>(120 + 4 * (step - 1));
}
constexpr uint16_t shipHeight(int step) {
    return static_cast<uint16_t>(50 + 3 * (step - 1));
}
constexpr int16_t kWreck = 178;  // 40 x 30

// A world on the mother-ship level, set up as the end of wave 5 leaves it: the Guy at (16, 84),
// Clock 1, the ship's timer 0. The Guy's truck (sprite 30) is 40 x 20.
struct ShipLevel : TestWorld {
    ShipLevel() {
        for (int step = 1; step <= 7; ++step) {
            setFrameSize(w.sprites, 159 + step, shipWidth(step), shipHeight(step));
        }
        setFrameSize(w.sprites, kWreck, 40, 30);
        w.guy.level = 6;
        setUpMotherShip(w);
        w.gameState = GameState::BossArrival;
    }

    // The ship in the battle at row y, its course running for a while yet.
    void flying(int16_t y, int16_t dir, int16_t speed) {
        Boss& b = w.boss;
        b.state = BossState::Flying;
        b.y = y;
        b.z = bossDepth(y);
        b.sprite = static_cast<int16_t>(b.z + 159);
        b.x = static_cast<int16_t>(320 - shipWidth(b.z));
        b.dir = dir;
        b.speed = speed;
        b.timer = 30;
        w.bossHealth = 100;
        w.gameState = GameState::BossFight;
    }

    // A zap whose timer strikes on the next update, with these strike points.
    void zapAbout(const std::vector<Point16>& points) {
        w.zapTimer = 4;
        w.zapCount = static_cast<int16_t>(points.size());
        size_t i = 0;
        for (const Point16& p : points)
            w.zapPoints[i++] = p;
    }
};

TEST(Arrival, SinksToDepthStepFiveSlidesInAndHandsOverOnTheSeventySixthFrame) {
    ShipLevel t;
    Boss& b = t.w.boss;
    b = Boss{};  // as at program start: x 320, depth 0
    int frames = 0;
    int16_t deepest = 0;
    while (t.w.gameState == GameState::BossArrival && frames < 200) {
        updateArrival(t.w);
        ++frames;
        if (frames == 1) {
            EXPECT_EQ(t.w.bossHealth, 160);
            EXPECT_EQ(b.x, 6);
            EXPECT_EQ(b.y, 2);
            EXPECT_EQ(b.state, BossState::Flying);
            EXPECT_EQ(b.speed, 5);
            EXPECT_EQ(b.dir, 8);
        }
        if (b.z > deepest) deepest = b.z;
        EXPECT_EQ(b.sprite, b.z + 159);
    }
    EXPECT_EQ(frames, 76);
    EXPECT_EQ(t.w.gameState, GameState::BossFight);
    EXPECT_EQ(deepest, 5);
    EXPECT_EQ(b.y, 110) << "the ship stops sinking once it is at step 5";
    // It slides 6 at a time while its right edge is short of the screen's: it reached x 192 as
    // the 128-wide step-3 ship and never slides back, though the step-5 ship is 136 wide.
    EXPECT_EQ(b.x, 192);
}

TEST(Battle, TheFirstZapComesOnTheFrameTheClockReachesTwelveAndStrikesOnTheNext) {
    ShipLevel t;
    t.flying(100, 8, 4);
    t.w.guy.x = 300;  // out of every strike's way
    bool started = false;
    for (int frame = 0; frame < 40 && !started; ++frame) {
        ++t.w.clock;  // as the battle frame does; then the ship's drawing starts the zap
        updateBattle(t.w);
        EXPECT_EQ(t.w.zapTimer, 0);
        started = startZap(t.w);
    }
    ASSERT_TRUE(started);
    EXPECT_EQ(t.w.clock, 12u);
    EXPECT_EQ(t.w.zapTimer, 4);
    EXPECT_GE(t.w.zapPeriod, 8);
    EXPECT_LE(t.w.zapPeriod, 31);
    updateBattle(t.w);
    EXPECT_EQ(t.w.zapTimer, 3) << "the strike is tested on the next frame";
}

TEST(Battle, BoltsInTheGuysBoxHealTheShipAndStunHim) {
    // The Guy at (100, 150): his box is 80 < x < 120, 140 < y < 160.
    const struct {
        std::vector<Point16> points;
        int16_t health;
        int16_t healed;
        int landed;
    } cases[] = {
        {{{100, 150}, {119, 141}}, 100, 150, 2},
        {{{100, 150}}, 150, 160, 1},              // never past full health
        {{{120, 150}, {100, 160}}, 100, 100, 0},  // the box's edges are outside
    };
    for (const auto& c : cases) {
        ShipLevel t;
        t.flying(20, 8, 4);
        t.w.guy.x = 100;
        t.w.guy.y = 150;
        t.w.bossHealth = c.health;
        t.zapAbout(c.points);
        updateBattle(t.w);
        EXPECT_EQ(t.w.bossHealth, c.healed) << c.health;
        EXPECT_EQ(t.sound.log, Log(c.landed, "play 16"));
        if (c.landed == 0) {
            EXPECT_EQ(t.w.guy.status, GuyStatus::Free);
            continue;
        }
        EXPECT_EQ(t.w.guy.status, GuyStatus::Stunned);
        EXPECT_EQ(t.w.guy.statusTimer, 9);
        EXPECT_EQ(t.w.boss.timer, 17) << "the strike sets 18, then the ship counts one";
    }
}

TEST(Battle, OnlyTheZapsOwnPointsStrikeAndOnlyOnItsThirdFrame) {
    ShipLevel t;
    t.flying(20, 8, 4);
    t.w.guy.x = 100;
    t.w.guy.y = 150;
    t.zapAbout({{10, 10}, {100, 150}});
    t.w.zapCount = 1;  // the second point lies in the box but is not part of this zap
    updateBattle(t.w);
    EXPECT_EQ(t.w.bossHealth, 100);
    t.zapAbout({{100, 150}});
    t.w.zapTimer = 3;  // counts to 2: the strike has passed
    updateBattle(t.w);
    EXPECT_EQ(t.w.bossHealth, 100);
    EXPECT_TRUE(t.sound.log.empty());
}

TEST(Battle, TheShipBouncesOffTheBottomAndTopOfItsBand) {
    const struct {
        int16_t y;
        int16_t dir;
        int16_t endY;
        int16_t endDir;
    } cases[] = {
        {175, 8, 170, 2},  // would be 185
        {170, 8, 180, 8},  // 180 itself is still inside
        {15, 2, 20, 8},    // would be 5
        {20, 2, 10, 2},    // 10 is still inside
        {19, 2, 20, 8},    // 9 is not
    };
    for (const auto& c : cases) {
        ShipLevel t;
        t.flying(c.y, c.dir, 10);
        t.w.guy.x = 20;
        updateBattle(t.w);
        const Boss& b = t.w.boss;
        EXPECT_EQ(b.y, c.endY) << c.y;
        EXPECT_EQ(b.dir, c.endDir) << c.y;
        // The picture is chosen from the row before the move, and the ship keeps to the edge.
        EXPECT_EQ(b.z, bossDepth(c.y));
        EXPECT_EQ(b.x, 320 - shipWidth(b.z));
    }
}

TEST(Battle, ACourseRunsOutIntoANewTimeSpeedAndTheOtherWay) {
    ShipLevel t;
    t.flying(100, 8, 4);
    t.w.boss.timer = 0;
    seedRandom(99);
    const int16_t timer = randomUpTo(69);
    const int16_t speed = static_cast<int16_t>(randomUpTo(1000) % 12 + 4);
    seedRandom(99);
    updateBattle(t.w);
    EXPECT_EQ(t.w.boss.timer, timer);
    EXPECT_EQ(t.w.boss.speed, speed);
    EXPECT_EQ(t.w.boss.dir, 2);
    EXPECT_EQ(t.w.boss.y, 100 - speed);
}

TEST(Battle, TheRayUnderTheShipGrabsTheGuyAndHoldsTheShipStill) {
    // The ship at row 100 (step 4, 132 x 59) sits at x 188 and moves 4 rows down this frame:
    // its ray then holds 204 < x < 320 and 163 < y < 192.
    const struct {
        int16_t x;
        int16_t y;
        bool grabbed;
    } cases[] = {{250, 170, true}, {204, 170, false}, {205, 170, true}, {250, 163, false},
                 {250, 164, true}, {250, 191, true},  {250, 192, false}};
    for (const auto& c : cases) {
        ShipLevel t;
        t.flying(100, 8, 4);
        t.w.guy.x = c.x;
        t.w.guy.y = c.y;
        updateBattle(t.w);
        EXPECT_EQ(t.w.boss.state == BossState::CarryingGuy, c.grabbed) << c.x << "," << c.y;
        if (!c.grabbed) continue;
        EXPECT_EQ(t.w.guy.status, GuyStatus::CarriedOff);
        EXPECT_EQ(t.w.guy.statusTimer, 18);
        EXPECT_EQ(t.w.boss.dir, 5);
        EXPECT_EQ(t.sound.log, (Log{"stop 17", "play 0"}));
    }

    ShipLevel t;
    t.flying(100, 8, 4);
    t.w.guy.x = 250;
    t.w.guy.y = 170;
    t.w.guy.status = GuyStatus::Stunned;  // a stunned Guy is grabbed all the same
    t.w.guy.statusTimer = 5;
    updateBattle(t.w);
    const Boss held = t.w.boss;
    ASSERT_EQ(held.state, BossState::CarryingGuy);
    int frames = 0;
    while (t.w.gameState == GameState::BossFight && frames < 40) {
        updateBattle(t.w);
        ++frames;
        EXPECT_EQ(t.w.boss.x, held.x);
        EXPECT_EQ(t.w.boss.y, held.y);
        EXPECT_EQ(t.w.boss.timer, 18);
    }
    EXPECT_EQ(frames, 18);
    EXPECT_EQ(t.w.gameState, GameState::Abducted);
}

TEST(Battle, TheGuyDrivesOnTheFixedScreenAndTheForksFly) {
    ShipLevel t;
    t.flying(20, 8, 4);
    t.w.guy.x = 300;
    t.w.guy.y = 150;
    t.w.guy.steer = Steer::Right;
    t.w.guySpeed = 16;
    t.w.forks[0] = Fork{100, 100, 160, 1, ForkState::Flying, Dir::Right};
    updateBattle(t.w);
    EXPECT_EQ(t.w.guy.x, 304);
    EXPECT_EQ(t.w.vport.x, 0) << "the view does not follow";
    EXPECT_EQ(t.w.forks[0].x, 140);
}

TEST(StartZap, TakesItsDrawsInOneFixedOrderAndShapesTheBolts) {
    ShipLevel t;
    t.flying(50, 8, 4);  // step 2: 124 x 53, at x 196
    t.w.clock = 24;
    t.w.zapPeriod = 12;
    seedRandom(12345);
    std::vector<int> r;
    for (int i = 0; i < 16; ++i)
        r.push_back(randomUpTo(9999));
    seedRandom(12345);
    ASSERT_TRUE(startZap(t.w));

    const World& w = t.w;
    EXPECT_EQ(w.zapPeriod, r[0] % 24 + 8);
    EXPECT_EQ(w.zapTimer, 4);
    EXPECT_EQ(w.zapOrigin.x, 196 - r[1] % 57);
    EXPECT_EQ(w.zapOrigin.y, 50 + r[2] % 80);
    const int count = r[3] % 4 == 0 ? 2 : r[3] % 4;
    ASSERT_EQ(w.zapCount, count);
    for (int i = 0; i < count; ++i) {
        const size_t k = static_cast<size_t>(4 + 4 * i);
        const int bendFrom = i == 0 ? w.zapOrigin.y : w.zapBends[0].y;
        EXPECT_EQ(w.zapBends[i].x, r[k] % 114 + 57) << i;
        EXPECT_EQ(w.zapBends[i].y, bendFrom + r[k + 1] % 80) << i;
        EXPECT_EQ(w.zapPoints[i].x, r[k + 2] % 172) << i;
        EXPECT_EQ(w.zapPoints[i].y, 50 + 53 + r[k + 3] % 40) << i;
    }
    EXPECT_EQ(randomUpTo(9999), r[static_cast<size_t>(4 + 4 * count)]) << "no further draws";
}

TEST(StartZap, NoZapBetweenPeriodsNorFromTheWreck) {
    ShipLevel t;
    t.flying(60, 8, 4);
    t.w.zapPeriod = 12;
    t.w.clock = 25;
    EXPECT_FALSE(startZap(t.w));
    t.w.clock = 36;
    t.w.boss.state = BossState::Wrecked;
    EXPECT_FALSE(startZap(t.w));
    EXPECT_EQ(t.w.zapTimer, 0);
    t.w.boss.state = BossState::FlyingHit;  // a hit ship zaps like any other
    EXPECT_TRUE(startZap(t.w));
}

TEST(Defeat, TheWreckDriftsSinksAndPaysOnceOnTheThirtyFirstFrame) {
    ShipLevel t;
    t.flying(50, 8, 4);
    World& w = t.w;
    w.boss.timer = 0;  // as the last hit leaves it
    w.bossHealth = 0;
    w.zapTimer = 2;
    w.beamReach = 50;
    w.guy.y = 150;
    w.guy.score = 1000;
    w.gameState = GameState::BossDown;
    const int16_t startX = w.boss.x;  // 196

    std::vector<int16_t> reach;
    int frames = 0;
    while (w.gameState == GameState::BossDown && frames < 100) {
        updateDefeat(w);
        ++frames;
        reach.push_back(w.beamReach);
        if (frames == 1) {
            EXPECT_EQ(w.boss.state, BossState::Wrecked);
            EXPECT_EQ(w.boss.sprite, kWreck);
            EXPECT_EQ(w.boss.z, 2);
            EXPECT_EQ(w.boss.dir, 1);
            EXPECT_EQ(w.zapTimer, 0);
            EXPECT_EQ(w.flyaway.x, startX);
            EXPECT_EQ(w.flyaway.y, 50 - 18 - 8);
            EXPECT_EQ(w.boss.x, startX - 7);
            EXPECT_EQ(w.boss.y, 54);
        }
        if (frames < 31) {
            EXPECT_EQ(w.guy.score, 1000u) << frames;
        }
    }
    EXPECT_EQ(frames, 31);
    EXPECT_EQ(w.gameState, GameState::BossBeaten);
    EXPECT_EQ(w.guy.score, 5001000u);
    EXPECT_EQ(reach[0], 84) << "the shadow starts again from 88";
    EXPECT_EQ(reach[16], 20);
    EXPECT_EQ(reach[17], 23);
    EXPECT_EQ(reach.back(), 23);
    EXPECT_EQ(w.flyaway.y, 0);
    // The middle of the 40-wide wreck stops at x 64 or less, its middle row at the Guy's.
    EXPECT_LE(w.boss.x + 20, 64);
    EXPECT_GT(w.boss.x + 20 + 7, 64);
    EXPECT_GE(w.boss.y + 15, 150);
    EXPECT_LT(w.boss.y + 15 - 4, 150);
}

}  // namespace
