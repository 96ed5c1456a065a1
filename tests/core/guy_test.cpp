// The speed ramp, the Guy's move between floor and ground, his hold while grabbed or stunned,
// and the view that follows him round the ring.
#include <gtest/gtest.h>

#include <vector>

#include "rules/geometry.h"
#include "rules/guy.h"
#include "world_fixture.h"

namespace {

using fixture::LastX;

// Puts the starting speed first and then one value per frame, so the result holds frames + 1
// entries. The world is fresh on each call, and only the three fields passed in drive the ramp.
std::vector<uint16_t> rampFrom(uint16_t speed, int16_t moving, uint16_t step, int frames) {
    TestWorld t;
    t.w.guySpeed = speed;
    t.w.moving = moving;
    std::vector<uint16_t> seen{speed};
    for (int i = 0; i < frames; ++i) {
        rampGuySpeed(t.w, step);
        seen.push_back(t.w.guySpeed);
    }
    return seen;
}

TEST(SpeedRamp, GrowsWhileMovingUntilPastFifteenAndDecaysToRest) {
    using V = std::vector<uint16_t>;
    // The limit is tested before the step is added, not after: 15 still grows by 3 to 18, and 18
    // then stays. The final speed therefore depends on the step and the start: 16 from 0 by twos,
    // 17 from 1 by twos.
    EXPECT_EQ(rampFrom(0, 1, 3, 7), (V{0, 3, 6, 9, 12, 15, 18, 18}));
    EXPECT_EQ(rampFrom(0, 1, 2, 9), (V{0, 2, 4, 6, 8, 10, 12, 14, 16, 16}));
    EXPECT_EQ(rampFrom(1, 1, 2, 9), (V{1, 3, 5, 7, 9, 11, 13, 15, 17, 17}));
    // Decay takes 1 a frame whatever the step is, and must stop at 0, because the speed is
    // unsigned and would wrap to a huge value.
    EXPECT_EQ(rampFrom(3, 0, 3, 4), (V{3, 2, 1, 0, 0}));
}

// A Guy in the open middle of the range: floor at 224, ground at 80.
struct Moved {
    int16_t x;
    int16_t y;
};
// Takes one step in a fresh world, so no position, speed or view carries over between calls.
Moved moveGuy(int16_t x, int16_t y, int16_t steer, uint16_t speed, uint16_t boost,
              GuyMode mode = GuyMode::Range) {
    TestWorld t;
    t.w.guy.x = x;
    t.w.guy.y = y;
    t.w.guy.steer = steer;
    t.w.guySpeed = speed;
    t.w.guyBoost = boost;
    stepGuy(t.w, mode);
    return {t.w.guy.x, t.w.guy.y};
}

TEST(StepGuy, MovesTheFullStepOnEachSteeredAxis) {
    const struct {
        int16_t steer;
        int16_t x;
        int16_t y;
    } cases[] = {
        {Steer::Right, 1626, 150},
        {Steer::Left, 1574, 150},
        {Steer::Up, 1600, 124},
        {Steer::Down, 1600, 176},
        {Steer::Right | Steer::Up, 1626, 124},
        {Steer::Right | Steer::Left, 1626, 150},  // right wins
        {Steer::Up | Steer::Down, 1600, 124},     // up wins
        {Steer::Right | Steer::Left | Steer::Up | Steer::Down, 1626, 124},
        {0, 1600, 150},
    };
    for (const auto& c : cases) {
        // Speed and boost add up to a step of 26. A diagonal moves the full 26 on both axes; it is
        // not shortened.
        const Moved m = moveGuy(1600, 150, c.steer, 18, 8);
        EXPECT_EQ(m.x, c.x) << "steer " << c.steer;
        EXPECT_EQ(m.y, c.y) << "steer " << c.steer;
    }
}

TEST(StepGuy, WrapsRoundTheRingDroppingTheOvershoot) {
    // LastX - 5 + 18 passes the end by 13, yet he lands on 0 rather than 12 or 13.
    EXPECT_EQ(moveGuy(LastX - 5, 150, Steer::Right, 18, 0).x, 0);
    // Landing exactly on LastX, or on 0 going left, is still inside the ring and does not wrap.
    EXPECT_EQ(moveGuy(LastX - 18, 150, Steer::Right, 18, 0).x, LastX);
    EXPECT_EQ(moveGuy(3, 150, Steer::Left, 18, 0).x, LastX);
    EXPECT_EQ(moveGuy(3, 150, Steer::Left, 3, 0).x, 0);
}

TEST(StepGuy, HeldBetweenTheFloorAndTheGroundUnderHisNewX) {
    EXPECT_EQ(moveGuy(1600, 220, Steer::Down, 10, 0).y, 224);
    EXPECT_EQ(moveGuy(1600, 90, Steer::Up, 18, 0).y, 80);

    // Segment 51 (x 1632 to 1663) is lower: the ground is found under the new x.
    TestWorld t;
    // A segment height of 150 puts the ground at y 170, as the checks below expect.
    setSegments(t.w.range, 51, 51, 150, fixture::SurfaceSprite);
    t.w.guy.x = 1620;
    t.w.guy.y = 100;
    t.w.guy.steer = Steer::Right;
    t.w.guySpeed = 18;
    stepGuy(t.w, GuyMode::Range);
    // 1620 + 18 = 1638 lies in segment 51, so y is pushed from 100 down to 170. Ground taken under
    // the old x would have left y at 100. The depth lane must come from the corrected y.
    EXPECT_EQ(t.w.guy.x, 1638);
    EXPECT_EQ(t.w.guy.y, 170);
    EXPECT_EQ(t.w.guy.z, depthLane(t.w.range.header, 170));

    // Where the ground lies below the floor the ground wins.
    setSegments(t.w.range, 51, 51, 215, fixture::SurfaceSprite);
    t.w.guy.steer = Steer::Down;
    // With no speed he does not move himself; the raised limit alone takes him from 170 to 235,
    // past the floor at 224. The ground limit therefore has to have the last word.
    t.w.guySpeed = 0;
    stepGuy(t.w, GuyMode::Range);
    EXPECT_EQ(t.w.guy.y, 235);
}

TEST(StepGuy, ScreenModeHoldsXBetween16And304AndLeavesTheViewAlone) {
    // 20 - 5 = 15 is pulled back to 16, and 300 + 5 = 305 to 304; the calls with speed 4 land
    // exactly on the limits.
    EXPECT_EQ(moveGuy(20, 150, Steer::Left, 5, 0, GuyMode::Screen).x, 16);
    EXPECT_EQ(moveGuy(300, 150, Steer::Right, 5, 0, GuyMode::Screen).x, 304);
    EXPECT_EQ(moveGuy(300, 150, Steer::Right, 4, 0, GuyMode::Screen).x, 304);
    EXPECT_EQ(moveGuy(20, 150, Steer::Left, 4, 0, GuyMode::Screen).x, 16);
    EXPECT_EQ(moveGuy(100, 150, Steer::Right, 18, 8, GuyMode::Screen).x, 126);

    TestWorld t;
    // With the Guy at 16 and the view at 0 he is inside the left margin, so following him would
    // have moved the view.
    t.w.vport.x = 0;
    t.w.guy.x = 20;
    t.w.guy.steer = Steer::Left;
    t.w.guySpeed = 5;
    stepGuy(t.w, GuyMode::Screen);
    EXPECT_EQ(t.w.vport.x, 0);
}

TEST(StepGuy, CarriedOffSpinsInPlaceUntilTheTimerRunsOut) {
    TestWorld t;
    World& w = t.w;
    w.guy.status = GuyStatus::CarriedOff;
    w.guy.statusTimer = 3;
    w.guy.steer = Steer::Right;
    w.guySpeed = 10;
    w.guy.z = 2;
    const std::vector<int16_t> dirs{Dir::Left, Dir::Right, Dir::Left};
    for (size_t frame = 0; frame < dirs.size(); ++frame) {
        // Checked before the step: the state must still be Play after two steps, and only the
        // third, which brings the timer to 0, ends in Abducted.
        EXPECT_EQ(w.gameState, GameState::Play) << "frame " << frame;
        stepGuy(w, GuyMode::Range);
        EXPECT_EQ(w.guy.dir, dirs[frame]);
        // He stays at the fixture's starting x although he is steered right at speed 10.
        EXPECT_EQ(w.guy.x, 1600);
        EXPECT_EQ(w.guy.z, 2);
    }
    EXPECT_EQ(w.guy.statusTimer, 0);
    EXPECT_EQ(w.gameState, GameState::Abducted);
}

TEST(StepGuy, StunnedGuyIsFrozenNineFramesOnTheShipLevelOnly) {
    TestWorld t;
    World& w = t.w;
    w.guy.x = 100;
    w.guy.status = GuyStatus::Stunned;
    w.guy.statusTimer = 9;
    w.guy.steer = Steer::Right;
    w.guySpeed = 10;
    for (int frame = 1; frame <= 9; ++frame) {
        stepGuy(w, GuyMode::Screen);
        EXPECT_EQ(w.guy.x, 100) << "frame " << frame;
        EXPECT_EQ(w.guy.dir, frame % 2 ? Dir::Left : Dir::Right) << "frame " << frame;
    }
    // The ninth step frees him but still holds him in place; he first moves on the tenth, from 100
    // to 110.
    EXPECT_EQ(w.guy.status, GuyStatus::Free);
    stepGuy(w, GuyMode::Screen);
    EXPECT_EQ(w.guy.x, 110);

    // On a wave level a stun does not hold him.
    w.guy.status = GuyStatus::Stunned;
    w.guy.statusTimer = 9;
    stepGuy(w, GuyMode::Range);
    EXPECT_EQ(w.guy.x, 120);
    // The timer is left alone here too, so the stun neither holds him nor runs down in range mode.
    EXPECT_EQ(w.guy.statusTimer, 9);

    // Any other status stops him in screen mode without a spin.
    w.guy.status = 3;
    const int16_t dir = w.guy.dir;
    stepGuy(w, GuyMode::Screen);
    EXPECT_EQ(w.guy.x, 120);
    EXPECT_EQ(w.guy.dir, dir);
}

TEST(FollowGuy, KeepsTheGuyAHundredPixelsFromEitherEdgeAcrossTheSeam) {
    TestWorld t;
    World& w = t.w;
    w.vport.x = 0;
    followGuy(w, 10);
    EXPECT_EQ(w.vport.x, LastX);  // -90 wraps to lastX, the overshoot dropped
    // The first call dropped the overshoot, so the margin is only reached by a second one.
    followGuy(w, 10);
    EXPECT_EQ(w.vport.x, LastX - 90);  // measured across the seam: rel is 10 again

    const struct {
        // The margins sit at 100 and 220 pixels from the view's left edge. Across the seam LastX
        // is added to the distance: for view 2899 and Guy 10 it is 10 - 2899 + 3199 = 310, which
        // is 90 past 220, giving 2989.
        int16_t view;
        int16_t guyX;
        int16_t after;
    } cases[] = {
        {1000, 1100, 1000},  // exactly at the left margin
        {1000, 1220, 1000},  // exactly at the right margin
        {1000, 1099, 999},  {1000, 1221, 1001},
        {3150, 300, 0},  // past lastX: the overshoot is dropped
        {2899, 10, 2989},   {3100, 3100, 3000},
    };
    for (const auto& c : cases) {
        w.vport.x = c.view;
        followGuy(w, c.guyX);
        EXPECT_EQ(w.vport.x, c.after) << "view " << c.view << " guy " << c.guyX;
    }
}

TEST(StepGuy, RangeModeScrollsTheViewWithTheNewX) {
    TestWorld t;
    World& w = t.w;
    w.vport.x = 1000;
    // At 1210 he is 210 into the view and inside the margin; at 1228 he is 8 past it. The view
    // moves to 1008 only if it follows after the step.
    w.guy.x = 1210;
    w.guy.steer = Steer::Right;
    w.guySpeed = 18;
    stepGuy(w, GuyMode::Range);
    EXPECT_EQ(w.guy.x, 1228);
    EXPECT_EQ(w.vport.x, 1008);
}

}  // namespace
