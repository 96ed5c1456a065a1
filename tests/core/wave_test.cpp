// One frame of a saucer wave: cows wander, get run over, blocked or beamed up; saucers roam,
// turn at the edges, catch the Guy and fall when hit.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rules/geometry.h"
#include "rules/random.h"
#include "rules/setup.h"
#include "rules/wave.h"
#include "world_fixture.h"

namespace {

using fixture::LastX;
using Log = std::vector<std::string>;

// The saucer in these tests hovers at (1000, 120): its ray covers x 989 to 1011, rows 141
// to 147; its edges at x 988 and 1012, rows 140 and 148, are outside.
TEST(CowStep, ARayCatchesOnlyStrictlyInsideItsBand) {
    // The cases come in pairs on either side of an edge, so a limit that moves by one unit fails
    // here. Rows 147 and 148 differ by a single step, yet only the first is caught.
    const struct {
        int16_t x;
        int16_t y;
        bool caught;
    } cases[] = {
        {1000, 141, true}, {1000, 147, true}, {1000, 148, false}, {1000, 140, false},
        {989, 144, true},  {1011, 144, true}, {988, 144, false},  {1012, 144, false},
    };
    for (const auto& c : cases) {
        TestWorld t;
        t.giveHerd({standingCow(c.x, c.y)});
        t.saucer(0) = hoveringSaucer(1000, 120);
        updateWave(t.w);
        const Cow& cow = t.cow(0);
        const Saucer& s = t.saucer(0);
        if (c.caught) {
            EXPECT_EQ(cow.state, CowState::InBeam) << c.x << "," << c.y;
            EXPECT_EQ(cow.dir, Dir::Stand);
            EXPECT_EQ(cow.timer, 15);
            EXPECT_EQ(s.state, SaucerState::Beaming);
            EXPECT_EQ(s.dir, Dir::Stand);
            // The catch moves the saucer over the cow: for the cow at 989 it goes from 1000 to
            // 989. Its count reads 17, not 18, because the saucer is still stepped in the frame of
            // the catch and loses one.
            EXPECT_EQ(s.x, c.x);
            EXPECT_EQ(s.timer, 17);
            EXPECT_EQ(t.sound.log, Log{"play 3"});
        } else {
            EXPECT_EQ(cow.state, CowState::Grazing) << c.x << "," << c.y;
            EXPECT_EQ(s.state, SaucerState::Hunting);
            EXPECT_EQ(s.x, 1000);
            EXPECT_TRUE(t.sound.log.empty());
        }
    }
}

// All three rays reach x 1005: slot 0 covers 989 to 1011, slot 3 covers 999 to 1021 and slot 5
// covers 987 to 1009. Only its state keeps slot 5 out. Slot 3 must still catch the cow after slot
// 0 has put it in a beam, so the search may not end at the first saucer found.
TEST(CowStep, EveryHuntingSaucerOverTheCowCatchesIt) {
    TestWorld t;
    t.giveHerd({standingCow(1005, 144)});
    t.saucer(0) = hoveringSaucer(1000, 120);
    t.saucer(3) = hoveringSaucer(1010, 120);
    t.saucer(5) = hoveringSaucer(998, 120);
    t.saucer(5).state = SaucerState::Beaming;  // busy: not caught again
    updateWave(t.w);
    EXPECT_EQ(t.saucer(0).state, SaucerState::Beaming);
    EXPECT_EQ(t.saucer(3).state, SaucerState::Beaming);
    EXPECT_EQ(t.saucer(0).x, 1005);
    EXPECT_EQ(t.saucer(3).x, 1005);
    EXPECT_EQ(t.saucer(5).x, 998);
    // A second catch would have set this count to 17. Reading 49 shows that the saucer merely went
    // on counting down from 50.
    EXPECT_EQ(t.saucer(5).timer, 49);
    EXPECT_EQ(t.sound.log, (Log{"play 3", "play 3"}));
}

TEST(CowStep, ABeamedCowIsTakenSixteenFramesLaterEvenIfItsSaucerIsShot) {
    TestWorld t;
    t.giveHerd({standingCow(1000, 144)});
    t.saucer(0) = hoveringSaucer(1000, 120);
    updateWave(t.w);
    ASSERT_EQ(t.cow(0).state, CowState::InBeam);
    // The shot is imitated by setting the state and the count directly. From 8 the saucer reaches
    // Down on the ninth update after this, frame 10, while the cow is still in the beam; the cow's
    // own timer alone decides when it is taken.
    t.saucer(0).state = SaucerState::Hit;
    t.saucer(0).timer = 8;

    // The cow's timer is 15 after frame 1 and falls by one a frame, so it is 0 after frame 16 and
    // the cow is still in the beam then. The next update finds the time used up and takes it.
    for (int frame = 2; frame <= 16; ++frame) {
        updateWave(t.w);
        EXPECT_EQ(t.cow(0).state, CowState::InBeam) << "frame " << frame;
    }
    updateWave(t.w);
    const Cow& cow = t.cow(0);
    EXPECT_EQ(cow.state, CowState::Taken);
    EXPECT_EQ(cow.speed, 0);
    EXPECT_EQ(cow.dir, Dir::Stand);
    EXPECT_EQ(cow.x, 1000);
    EXPECT_EQ(cow.y, 144);
    EXPECT_EQ(t.saucer(0).state, SaucerState::Down);
}

TEST(CowStep, ACowInTheRunOverStripIsRunOverBeforeItCanMoveOrBeCaught) {
    // The truck at (1600, 200), 40 wide: the strip covers x 1581 to 1619, rows 201 to 203.
    TestWorld t;
    // This cow has a direction, so its unchanged x of 1600 at the end shows that the run-over
    // check comes before the step.
    Cow walking = standingCow(1600, 203);
    walking.dir = Dir::Right;
    Cow beamed = standingCow(1610, 201);
    beamed.state = CowState::InBeam;
    t.giveHerd({walking, beamed, standingCow(1620, 202)});
    // The ray covers x 1594 to 1616 and rows 201 to 207. Both cows in the strip would be caught if
    // the saucers were tried first, and the log would then hold "play 3".
    t.saucer(0) = hoveringSaucer(1605, 180);  // its ray covers both, not the Guy on row 200
    updateWave(t.w);
    for (size_t i : {0u, 1u}) {
        const Cow& cow = t.cow(i);
        EXPECT_EQ(cow.state, CowState::RunOver) << "cow " << i;
        EXPECT_EQ(cow.dir, Dir::Stand);
        EXPECT_EQ(cow.speed, 0);
        EXPECT_EQ(cow.timer, -1);
    }
    EXPECT_EQ(t.cow(0).x, 1600);
    EXPECT_EQ(t.cow(2).state, CowState::Grazing);  // just past the strip's edge
    EXPECT_EQ(t.saucer(0).state, SaucerState::Hunting);
    EXPECT_EQ(t.w.guy.status, GuyStatus::Free);
    EXPECT_EQ(t.sound.log, (Log{"play 11", "play 11"}));
}

TEST(CowStep, BelowTheLowestRowACowTurnsUpAndStepsFrom224UnlessTheTruckBlocksIt) {
    for (bool blocked : {false, true}) {
        TestWorld t;
        Cow low = standingCow(500, 230);
        low.dir = Dir::Down;
        // A lane set by hand, to tell the two outcomes apart: a blocked cow keeps it along with
        // its place, while a cow that steps gets the lane of its new row.
        low.z = 3;
        t.giveHerd({low});
        if (blocked) {
            // The truck at (500, 220) blocks x 473 to 519, rows 219 to 225; its run-over strip
            // (rows 221 to 223) does not reach the cow on row 230.
            t.w.guy.x = 500;
            t.w.guy.y = 220;
            t.w.vport.x = 300;
        }
        seedRandom(99);
        updateWave(t.w);

        // The same seed gives the same numbers again, so the expected values are drawn here just
        // as the update drew them. The order is part of the check: direction first, then timer.
        // Swapping the two lines would hand each the other's number.
        seedRandom(99);
        const int16_t up = randomDirUp();
        const int16_t timer = static_cast<int16_t>(randomUpTo(100) + 30);
        const Cow& cow = t.cow(0);
        EXPECT_EQ(cow.dir, up);
        EXPECT_EQ(cow.timer, timer - 1);
        EXPECT_EQ(cow.state, CowState::Grazing);
        // The block is tested against the place the cow would step to, not where it stands. Row
        // 230 is clear of the truck, but the step would start from row 224 and end on 223, inside
        // the block. The new direction and timer are kept even though the move is refused.
        if (blocked) {
            EXPECT_EQ(cow.x, 500);
            EXPECT_EQ(cow.y, 230);
            EXPECT_EQ(cow.z, 3);
        } else {
            EXPECT_EQ(cow.x, 500 + dirStepX(up));
            EXPECT_EQ(cow.y, 223);
            EXPECT_EQ(cow.z, depthLane(t.w.range.header, 223));
        }
    }
}

// The smaller side reaches 500 - 20 - 8 + 1 = 473 and the larger 500 + 20 - 1 = 519; the 8 is half
// the cow's width. What counts is the place after the step: from 474 a step left lands on 473 and
// is refused, while from 519, itself inside the block, a step right lands on 520 and is allowed.
// Each cow starts outside the run-over strip, so it must stay Grazing.
TEST(CowStep, TheTruckBlocksHalfACowFurtherOnItsSmallerXSide) {
    // The truck at (500, 220), 40 wide, and a 16-wide cow: the block covers x 473 to 519 and
    // rows 219 to 225, while the run-over strip only covers x 481 to 519, rows 221 to 223.
    const struct {
        int16_t x;
        int16_t y;
        int16_t dir;
        int16_t afterX;
        int16_t afterY;
    } cases[] = {
        {474, 222, Dir::Left, 474, 222},  {473, 222, Dir::Left, 472, 222},
        {518, 224, Dir::Right, 518, 224}, {519, 224, Dir::Right, 520, 224},
        {480, 222, Dir::Stand, 480, 222}, {500, 217, Dir::Down, 500, 218},
        {500, 218, Dir::Down, 500, 218},
    };
    for (const auto& c : cases) {
        TestWorld t;
        Cow cow = standingCow(c.x, c.y);
        cow.dir = c.dir;
        t.giveHerd({cow});
        t.w.guy.x = 500;
        t.w.guy.y = 220;
        t.w.vport.x = 300;
        updateWave(t.w);
        EXPECT_EQ(t.cow(0).state, CowState::Grazing) << c.x << "," << c.y;
        EXPECT_EQ(t.cow(0).x, c.afterX) << c.x << "," << c.y;
        EXPECT_EQ(t.cow(0).y, c.afterY) << c.x << "," << c.y;
    }
}

TEST(CowStep, ACowTurnsDownAboveItsGroundAndDrawsANewCourseWhenItsTimeIsUp) {
    TestWorld t;
    Cow due = standingCow(800, 150);
    due.timer = 0;
    Cow high = standingCow(900, 90);  // ground edge of every segment: row 100
    t.giveHerd({due, high});
    seedRandom(5);
    updateWave(t.w);

    // The draws follow the herd's order, and the two reasons for a new course draw differently: a
    // cow whose time is up takes its timer first and then a direction, a cow above its ground
    // takes the direction first. One cow drawing a number more or less would upset the values of
    // the next.
    seedRandom(5);
    const int16_t dueTimer = static_cast<int16_t>(randomUpTo(200) + 30);
    const int16_t dueDir = randomDir();
    const int16_t highDir = randomDirDown();
    const int16_t highTimer = static_cast<int16_t>(randomUpTo(100) + 30);

    EXPECT_EQ(t.cow(0).timer, dueTimer - 1);
    EXPECT_EQ(t.cow(0).dir, dueDir);
    EXPECT_EQ(t.cow(0).speed, 1);
    EXPECT_EQ(t.cow(0).x, 800 + dirStepX(dueDir));
    EXPECT_EQ(t.cow(0).y, 150 + dirStepY(dueDir));
    EXPECT_EQ(t.cow(1).dir, highDir);
    EXPECT_EQ(t.cow(1).timer, highTimer - 1);
    EXPECT_EQ(t.cow(1).y, 90 + dirStepY(highDir));
}

// Overshoot is dropped, not carried over: LastX - 2 plus 5 lands on 0, where a true ring would
// give 2, and 2 minus 3 lands on LastX. Landing exactly on LastX or 0 is no wrap, as the last two
// cases show.
TEST(Movers, XWrapsRoundTheRingDroppingTheOvershoot) {
    const struct {
        int16_t x;
        int16_t dir;
        int16_t speed;
        int16_t after;
    } cases[] = {
        {LastX - 2, Dir::Right, 5, 0},
        {2, Dir::Left, 3, LastX},
        {LastX - 2, Dir::Right, 2, LastX},
        {2, Dir::Left, 2, 0},
    };
    for (const auto& c : cases) {
        TestWorld t;
        Cow cow = standingCow(c.x, 150);
        cow.dir = c.dir;
        cow.speed = c.speed;
        t.giveHerd({cow});
        // Cow and saucer share an x but do not meet: the ray of a saucer on row 100 covers rows
        // 121 to 127, and the cow is on row 150.
        Saucer s = hoveringSaucer(c.x, 100);
        s.dir = c.dir;
        s.speed = c.speed;
        t.saucer(0) = s;
        updateWave(t.w);
        EXPECT_EQ(t.cow(0).x, c.after) << "from " << c.x;
        EXPECT_EQ(t.saucer(0).x, c.after) << "from " << c.x;
    }
}

TEST(SaucerStep, ASaucerWhoseTimeIsUpDrawsTimerDirAndSpeedAndHuntsAgain) {
    TestWorld t;
    Saucer hunting = hoveringSaucer(2000, 100);
    hunting.timer = 0;
    Saucer beaming = hoveringSaucer(2500, 150);
    beaming.timer = 0;
    beaming.state = SaucerState::Beaming;
    t.saucer(0) = hunting;
    t.saucer(1) = beaming;
    seedRandom(17);
    updateWave(t.w);

    seedRandom(17);
    const struct {
        size_t slot;
        int16_t x;
        int16_t y;
    } expected[] = {{0, 2000, 100}, {1, 2500, 150}};
    // Each pass uses up three draws, so the slots must be listed in the order they are stepped and
    // the three lines below must keep their order.
    for (const auto& e : expected) {
        const int16_t timer = static_cast<int16_t>(randomUpTo(50) + 20);
        const int16_t dir = randomDir();
        const int16_t speed = static_cast<int16_t>(randomUpTo(4) + 4);
        const Saucer& s = t.saucer(e.slot);
        EXPECT_EQ(s.timer, timer - 1) << "slot " << e.slot;
        EXPECT_EQ(s.dir, dir);
        EXPECT_EQ(s.speed, speed);
        EXPECT_EQ(s.state, SaucerState::Hunting);
        EXPECT_EQ(s.x, e.x + dirStepX(dir) * speed);
        EXPECT_EQ(s.y, e.y + dirStepY(dir) * speed);
        EXPECT_EQ(s.z, depthLane(t.w.range.header, e.y));  // the row before the move
    }
}

// The limits are tested on the row after the move. From 23 a climb of 8 ends on 15 and turns the
// saucer down, but from 24 it ends on 16 and the course stands. Below, 220 plus 6 is 226, which is
// put back to 224 and turned up, while 218 plus 6 is exactly 224 and is left alone.
TEST(SaucerStep, TurnsDownAtTheTopAndIsPutBackAndTurnedUpBelowTheLowestRow) {
    const struct {
        int16_t y;
        int16_t dir;
        int16_t speed;
        int16_t after;
        bool turnsDown;
    } cases[] = {
        {10, Dir::Stand, 4, 10, true},   {23, Dir::Up, 8, 15, true},
        {24, Dir::Up, 8, 16, false},     {220, Dir::Down, 6, 224, false},
        {218, Dir::Down, 6, 224, false},
    };
    for (const auto& c : cases) {
        TestWorld t;
        Saucer s = hoveringSaucer(2000, c.y);
        s.dir = c.dir;
        s.speed = c.speed;
        t.saucer(0) = s;
        seedRandom(3);
        updateWave(t.w);

        seedRandom(3);
        int16_t dir = c.dir;
        if (c.after == 224 && c.y + c.speed > 224) dir = randomDirUp();
        if (c.turnsDown) dir = randomDirDown();
        EXPECT_EQ(t.saucer(0).y, c.after) << "from " << c.y;
        EXPECT_EQ(t.saucer(0).dir, dir) << "from " << c.y;
    }
}

TEST(SaucerStep, AHitSaucerFallsEightFramesThenLiesAsAWreck) {
    TestWorld t;
    t.giveHerd({standingCow(2000, 124)});  // under the saucer's ray
    Saucer s = hoveringSaucer(2000, 100);
    s.state = SaucerState::Hit;
    s.timer = 8;
    s.speed = 6;
    t.saucer(0) = s;
    // The count reaches 0 on the eighth update with the saucer still Hit; only the ninth makes it
    // a wreck.
    for (int frame = 1; frame <= 8; ++frame) {
        updateWave(t.w);
        EXPECT_EQ(t.saucer(0).state, SaucerState::Hit) << "frame " << frame;
        EXPECT_EQ(t.saucer(0).timer, 8 - frame);
    }
    updateWave(t.w);
    EXPECT_EQ(t.saucer(0).state, SaucerState::Down);
    const int16_t timer = t.saucer(0).timer;
    updateWave(t.w);
    EXPECT_EQ(t.saucer(0).timer, timer);  // a wreck is no longer stepped
    EXPECT_EQ(t.saucer(0).x, 2000);
    EXPECT_EQ(t.saucer(0).y, 100);
    EXPECT_EQ(t.cow(0).state, CowState::Grazing);
}

// The Guy moves from row 190 to 200 before the rays are tried; on row 190 he would be above the
// ray of slot 0. Slot 1 covers x 1574 to 1596 when the rays are tried and 1582 to 1604 after its
// flight, so it would catch him at 1600 if the saucers flew first.
TEST(GuyRay, ARayCatchesTheGuyWhereHeEndsHisMoveBeforeTheSaucersFly) {
    TestWorld t;
    t.w.guy.y = 190;
    t.w.guy.steer = Steer::Down;
    t.w.guySpeed = 10;                        // he drives down to row 200
    t.saucer(0) = hoveringSaucer(1605, 176);  // ray: x 1594 to 1616, rows 197 to 203
    Saucer passing = hoveringSaucer(1585, 176);
    passing.dir = Dir::Right;
    passing.speed = 8;  // its ray reaches the Guy only after this frame's flight
    t.saucer(1) = passing;
    updateWave(t.w);

    EXPECT_EQ(t.w.guy.status, GuyStatus::CarriedOff);
    EXPECT_EQ(t.w.guy.statusTimer, 18);
    EXPECT_EQ(t.saucer(0).state, SaucerState::Beaming);
    EXPECT_EQ(t.saucer(0).x, 1600);
    EXPECT_EQ(t.saucer(0).dir, Dir::Stand);
    EXPECT_EQ(t.saucer(0).timer, 17);
    EXPECT_EQ(t.saucer(1).state, SaucerState::Hunting);
    EXPECT_EQ(t.saucer(1).x, 1593);
    EXPECT_EQ(t.sound.log, (Log{"stop 6", "play 0"}));
}

// The rays cover x 1594 to 1616 and 1584 to 1606, so both hold the Guy at 1600. Being carried off
// does not shield him: his timer goes from 5 back to 18, and each grab logs its own stop and play.
TEST(GuyRay, AGuyAlreadyCarriedOffIsGrabbedAgainByEveryHuntingSaucer) {
    TestWorld t;
    t.w.guy.status = GuyStatus::CarriedOff;
    t.w.guy.statusTimer = 5;
    t.saucer(2) = hoveringSaucer(1605, 176);
    t.saucer(7) = hoveringSaucer(1595, 176);
    updateWave(t.w);
    EXPECT_EQ(t.w.guy.statusTimer, 18);
    EXPECT_EQ(t.saucer(2).x, 1600);
    EXPECT_EQ(t.saucer(7).x, 1600);
    EXPECT_EQ(t.w.gameState, GameState::Play);
    EXPECT_EQ(t.sound.log, (Log{"stop 6", "play 0", "stop 6", "play 0"}));
}

TEST(UpdateWave, RunsWithNoHerdAtStartUp) {
    TestWorld t;
    startUpSetup(t.w);
    t.w.forks[0] = Fork{700, 150, 200, 4, ForkState::Flying, Dir::Right};
    updateWave(t.w);
    for (const Saucer& s : t.w.activeSaucers()) {
        // The shortest timer drawn is 20, and the same update takes one off.
        EXPECT_GE(s.timer, 19);  // a course drawn and one frame counted
        EXPECT_EQ(s.state, SaucerState::Hunting);
    }
    // The fork and the Guy are checked too, since an empty herd must not cut the rest of the frame
    // short.
    EXPECT_EQ(t.w.forks[0].x, 750);
    EXPECT_EQ(t.w.guy.z, depthLane(t.w.range.header, 160));
}

// Hurrying lowers a timer to 1, so that a new course is drawn two updates later. It never raises
// one: 0 and -1 stay as they are. The same state number goes to cows and saucers alike, and of the
// three tried only 4 is affected.
TEST(Scatter, OnlyGrazingCowsAndHuntingSaucersWithTimeLeftHurry) {
    const struct {
        int16_t state;
        int16_t timer;
        int16_t after;
    } cases[] = {
        {4, 50, 1}, {4, 2, 1}, {4, 1, 1}, {4, 0, 0}, {4, -1, -1}, {2, 50, 50}, {9, 50, 50},
    };
    for (const auto& c : cases) {
        TestWorld t;
        Cow cow = standingCow(10, 150);
        cow.state = c.state;
        cow.timer = c.timer;
        t.giveHerd({cow, cow});
        // This fills the slot outside activeSaucers() as well, so that its timer of 50 can be seen
        // to stay 50 while the others drop to 1.
        for (Saucer& s : t.w.saucers) {
            s.state = c.state;
            s.timer = c.timer;
        }
        scatter(t.w);
        EXPECT_EQ(t.cow(0).timer, c.after) << "state " << c.state << " timer " << c.timer;
        EXPECT_EQ(t.cow(1).timer, c.after);
        EXPECT_EQ(t.w.herd[2].timer, 0);  // the spare record is not visited
        for (const Saucer& s : t.w.activeSaucers())
            EXPECT_EQ(s.timer, c.after);
        EXPECT_EQ(t.saucer(10).timer, c.timer);  // the eleventh slot is not in play
    }
}

}  // namespace
