// Herds, saucer waves, the fork table and the resets between phases of the game.
#include <gtest/gtest.h>

#include <cstring>

#include "rules/geometry.h"
#include "rules/random.h"
#include "rules/setup.h"
#include "world_fixture.h"

namespace {

using fixture::LastX;
using fixture::PastureY;

// The forks are first filled with values that all differ from the expected ones, so a field that
// resetForks forgot to write would show up in the checks.
TEST(ResetForks, EverySlotFreeWithFullReach) {
    TestWorld t;
    for (Fork& f : t.w.forks)
        f = Fork{7, 8, 9, 10, ForkState::Flying, Dir::Left};
    resetForks(t.w);
    for (const Fork& f : t.w.forks) {
        EXPECT_EQ(f.x, 0);
        EXPECT_EQ(f.y, 0);
        EXPECT_EQ(f.reach, 200);
        EXPECT_EQ(f.z, 0);
        EXPECT_EQ(f.state, ForkState::Free);
        EXPECT_EQ(f.dir, Dir::Stand);
    }
}

TEST(PlaceSaucers, FirstNHuntAllTenGetFreshPlacesEleventhUntouched) {
    // None, some and all ten of the saucers hunt. The position and the other fields have to come
    // out the same in each case, since n decides only the state.
    for (int16_t n : {0, 2, 10}) {
        TestWorld t;
        for (Saucer& s : t.w.saucers) {
            // Each slot, the eleventh included, starts with recognisable values. They tell the
            // fields that placeSaucers writes from those it must keep.
            s = Saucer{1, 2, 3, 4, SaucerState::Down, 6, 7, 8, 9, 10};
        }
        seedRandom(41);
        placeSaucers(t.w, n);

        // Seeding again with the same number replays the same random sequence. The expected x is
        // then one draw for each saucer in slot order, so an extra draw in placeSaucers, or
        // another order, would fail here.
        seedRandom(41);
        for (size_t j = 0; j < SaucerCount; ++j) {
            const Saucer& s = t.saucer(j);
            EXPECT_EQ(s.x, randomUpTo(LastX)) << "slot " << j;
            EXPECT_EQ(s.y, 18);
            EXPECT_EQ(s.z, 1);
            EXPECT_EQ(s.speed, 4);
            EXPECT_EQ(s.sprite, 56);
            EXPECT_EQ(s.dir, Dir::DownLeft);
            EXPECT_EQ(s.timer, 0);
            // With n = 2, slots 0 and 1 hunt and slots 2 to 9 are idle.
            EXPECT_EQ(s.state, static_cast<int>(j) < n ? SaucerState::Hunting : SaucerState::Idle)
                << "n " << n << " slot " << j;
            EXPECT_EQ(s.frame, 7);  // kept for the drawing
            EXPECT_EQ(s.reserved, 8);
        }
        // Slot 10 lies past the ten that are placed and keeps its old values even when n is 10.
        EXPECT_EQ(t.saucer(10).x, 1);
        EXPECT_EQ(t.saucer(10).state, SaucerState::Down);
    }
}

TEST(MakeHerd, ThirteenCowsDrawnXYDirInTurnAndAZeroRecordAfter) {
    TestWorld t;
    // A herd of one cow is in place beforehand, so makeHerd has to replace a herd and not just
    // fill an empty world.
    t.giveHerd({standingCow(5, 150)});
    seedRandom(2024);
    ASSERT_TRUE(makeHerd(t.w, 13));
    ASSERT_EQ(t.w.herdSize, 13);
    ASSERT_EQ(t.w.cows().size(), 13u);

    // The replay draws x, y and dir for one cow before going on to the next. Changing that order
    // in makeHerd changes the herd that a seed gives.
    seedRandom(2024);
    for (const Cow& c : t.w.cows()) {
        EXPECT_EQ(c.x, randomUpTo(LastX));
        // A draw runs from 1 to 240 - PastureY, so y runs from 1 + PastureY - 24 = PastureY - 23
        // up to 240 - 24 = 216, which are the bounds checked below.
        EXPECT_EQ(c.y, randomUpTo(240 - PastureY) + PastureY - 24);
        EXPECT_EQ(c.dir, randomUpTo(9));
        EXPECT_GE(c.x, 1);
        EXPECT_GE(c.y, PastureY - 23);
        EXPECT_LE(c.y, 216);
        EXPECT_EQ(c.z, depthLane(t.w.range.header, c.y));
        EXPECT_EQ(c.state, CowState::Grazing);
        EXPECT_EQ(c.speed, 1);
        EXPECT_EQ(c.timer, 0);
        EXPECT_EQ(c.sprite, 71);
    }
    // The fourteenth record belongs to the table and stays all zero.
    const Cow& spare = t.w.herd[13];
    // The comparison covers the whole record byte by byte, not only the fields named in this test.
    const Cow zero{};
    EXPECT_EQ(0, std::memcmp(&spare, &zero, sizeof(Cow)));
}

// The old herd is given up even though no new one is made: the pointer is null, the size is 0 and
// cows() is an empty range that can still be walked.
TEST(MakeHerd, ANegativeCountFailsAndLeavesNoHerd) {
    TestWorld t;
    t.giveHerd({standingCow(5, 150)});
    EXPECT_FALSE(makeHerd(t.w, -3));
    EXPECT_EQ(t.w.herd, nullptr);
    EXPECT_EQ(t.w.herdSize, 0);
    EXPECT_TRUE(t.w.cows().empty());
}

TEST(StartNewGame, ResetsTheGuyMakesAHerdAndTwoSaucersButLeavesForksFlying) {
    TestWorld t;
    World& w = t.w;
    w.clock = 999;
    w.vport.x = 700;
    w.guy = Guy{4, GuyStatus::CarriedOff, 5, 0, 123456, 7, 8, Dir::Left, 15, 900, 100, 3, 30};
    // A fork in mid-flight, which startNewGame must leave alone: its state and its reach of 113
    // are checked at the end.
    w.forks[4] = Fork{300, 100, 113, 3, ForkState::Flying, Dir::Right};

    ASSERT_TRUE(startNewGame(w));

    EXPECT_EQ(w.clock, 0u);
    EXPECT_EQ(w.vport.x, 0);
    EXPECT_EQ(w.guy.level, 1);
    EXPECT_EQ(w.guy.status, GuyStatus::Free);
    EXPECT_EQ(w.guy.statusTimer, 0);
    EXPECT_EQ(w.guy.score, 0u);
    EXPECT_EQ(w.guy.reserved1, 0);
    EXPECT_EQ(w.guy.reserved2, 0);
    EXPECT_EQ(w.guy.dir, Dir::Right);
    EXPECT_EQ(w.guy.steer, 0);
    EXPECT_EQ(w.guy.x, 160);
    EXPECT_EQ(w.guy.y, 160);
    EXPECT_EQ(w.guy.z, 3);  // renewed by the first step
    EXPECT_EQ(w.herdSize, 13);
    int hunting = 0;
    for (const Saucer& s : w.activeSaucers())
        hunting += s.state == SaucerState::Hunting;
    EXPECT_EQ(hunting, 2);
    EXPECT_EQ(w.forks[4].state, ForkState::Flying);
    EXPECT_EQ(w.forks[4].reach, 113);
}

TEST(FinishWave, PaysTheFinishedWaveForEachGrazingCowAndPlacesTheNext) {
    TestWorld t;
    World& w = t.w;
    // The bonus is worked out with the level of the wave just finished, before the level goes up
    // to 4.
    w.guy.level = 3;
    w.guy.score = 7;
    Cow inBeam = standingCow(10, 150);
    inBeam.state = CowState::InBeam;
    Cow taken = inBeam;
    taken.state = CowState::Taken;
    const Cow grazing = standingCow(10, 150);
    // Five of the seven cows graze. The one in the beam and the one taken earn nothing, so the
    // score is 7 + 10000 * 3 * 5 = 150007.
    t.giveHerd({grazing, inBeam, grazing, grazing, taken, grazing, grazing});
    // With all of them down beforehand, the hunters counted below can only come from finishWave.
    for (Saucer& s : w.activeSaucers())
        s.state = SaucerState::Down;

    finishWave(w);

    EXPECT_EQ(w.guy.level, 4);
    EXPECT_EQ(w.guy.score, 7u + 10000u * 3 * 5);
    int hunting = 0;
    for (const Saucer& s : w.activeSaucers())
        hunting += s.state == SaucerState::Hunting;
    EXPECT_EQ(hunting, 8);
}

TEST(FinishWave, AfterTheFifthWaveTheMotherShipIsSetUpInsteadOfSaucers) {
    TestWorld t;
    World& w = t.w;
    w.guy.level = 5;
    t.giveHerd({standingCow(10, 150), standingCow(20, 150)});
    // These stay down through the call, which shows that no saucers are placed once level 5 is
    // finished.
    for (Saucer& s : w.activeSaucers())
        s.state = SaucerState::Down;
    // Leftovers of the finished wave, each unlike the value expected after the call.
    w.clock = 5000;
    w.vport.x = 1234;
    w.moving = 1;
    w.guy.dir = Dir::Left;
    w.guySpeed = 18;
    w.boss.timer = 40;
    w.zapTimer = 6;
    w.beamReach = 23;

    finishWave(w);

    EXPECT_EQ(w.guy.level, 6);
    EXPECT_EQ(w.guy.score, 10000u * 5 * 2);
    for (const Saucer& s : w.activeSaucers())
        EXPECT_EQ(s.state, SaucerState::Down);
    // The clock restarts at 1 here, whereas startNewGame sets it to 0.
    EXPECT_EQ(w.clock, 1u);
    EXPECT_EQ(w.vport.x, 0);
    EXPECT_EQ(w.moving, 0);
    EXPECT_EQ(w.guy.dir, Dir::Right);
    EXPECT_EQ(w.guySpeed, 0);
    EXPECT_EQ(w.boss.timer, 0);
    EXPECT_EQ(w.zapTimer, 0);
    EXPECT_EQ(w.beamReach, 88);
    EXPECT_EQ(w.guy.x, 16);
    EXPECT_EQ(w.guy.y, 84);
    EXPECT_EQ(w.guy.z, 1);
}

TEST(StartUpSetup, AllTenSaucersHuntForksAreEmptyAndTheGuyStandsReady) {
    TestWorld t;
    World& w = t.w;
    w.guy = Guy{0, 3, 4, 0, 55, 6, 7, Dir::Left, 9, 10, 11, 12, 13};
    w.forks[19].state = ForkState::Flying;

    startUpSetup(w);

    for (const Saucer& s : w.activeSaucers())
        EXPECT_EQ(s.state, SaucerState::Hunting);
    // Only the ten active saucers are sent hunting; the eleventh slot stays idle.
    EXPECT_EQ(w.saucers[10].state, SaucerState::Idle);
    for (const Fork& f : w.forks)
        EXPECT_EQ(f.state, ForkState::Free);
    EXPECT_EQ(w.guy.x, 160);
    EXPECT_EQ(w.guy.y, 160);
    EXPECT_EQ(w.guy.dir, Dir::Right);
    EXPECT_EQ(w.guy.status, 0);
    EXPECT_EQ(w.guy.statusTimer, 0);
    EXPECT_EQ(w.guy.score, 0u);
    EXPECT_EQ(w.guy.steer, 0);
    EXPECT_EQ(w.guy.reserved1, 0);
    EXPECT_EQ(w.guy.reserved2, 0);
    EXPECT_EQ(w.herd, nullptr);  // the first herd comes after the title pictures
}

}  // namespace
