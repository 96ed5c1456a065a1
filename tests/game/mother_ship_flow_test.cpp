// The mother-ship level played through on the headless harness by the scripted player: from the
// last saucer of wave 5 through the arrival into the battle, to the ship's defeat or the Guy's
// abduction.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "rules/setup.h"
#include "support/autopilot.h"
#include "support/harness.h"
#include "support/new_game.h"

namespace {

// The level is played on the fixture's plain pictures and on the game's own data.
enum class DataSet { Fixture, Game };

void PrintTo(DataSet d, std::ostream* os) {
    *os << (d == DataSet::Fixture ? "fixture data" : "game data");
}

class MotherShipLevel : public ::testing::TestWithParam<DataSet> {
  protected:
    HarnessOptions options(unsigned seed) const {
        HarnessOptions o = GetParam() == DataSet::Fixture ? onFixtureData() : HarnessOptions{};
        o.seed = seed;
        return o;
    }
};

// A new game put at the end of wave 5: level 5 with one saucer still up.
void enterLastSaucerOfWaveFive(Harness& h) {
    ASSERT_TRUE(startNewHerd(h)) << h.errors();
    World& w = h.world();
    w.guy.level = 5;
    placeSaucers(w, 10);
    for (int slot = 0; slot < SaucerCount - 1; ++slot)
        w.saucers[static_cast<size_t>(slot)].state = SaucerState::Down;
}

// What the scripted player saw of the level, sampled before every pass.
struct Watch {
    bool arrived = false;
    int arrivalFrames = 0;
    int battleFrames = 0;
    uint32_t scoreAtDefeat = 0;
    bool sawDefeat = false;
    int16_t healthAtBattle = 0;
};

void watch(const World& w, Watch& seen) {
    if (w.gameState == GameState::BossArrival) {
        seen.arrived = true;
        ++seen.arrivalFrames;
    }
    if (w.gameState == GameState::BossFight) {
        if (seen.battleFrames++ == 0) seen.healthAtBattle = w.bossHealth;
    }
    if (w.gameState == GameState::BossDown && !seen.sawDefeat) {
        seen.sawDefeat = true;
        seen.scoreAtDefeat = w.guy.score;
    }
}

TEST_P(MotherShipLevel, TheScriptedPlayerBeatsTheShipOnThreeSeeds) {
    for (unsigned seed : {3u, 17u, 2024u}) {
        Harness h(options(seed));
        ASSERT_NO_FATAL_FAILURE(enterLastSaucerOfWaveFive(h));
        Autopilot pilot(h);
        Watch seen;
        const bool beaten = h.runUntil(
            [&] {
                const int16_t s = h.world().gameState;
                return s == GameState::BossBeaten || s == GameState::Abducted ||
                       s == GameState::MainMenu;
            },
            10 * 60 * 1000,
            [&] {
                watch(h.world(), seen);
                pilot.drive();
            });
        const World& w = h.world();
        ASSERT_TRUE(beaten) << "seed " << seed << ": " << h.errors();
        ASSERT_EQ(w.gameState, GameState::BossBeaten) << "seed " << seed;
        EXPECT_TRUE(seen.arrived) << "seed " << seed;
        EXPECT_EQ(seen.arrivalFrames, 76) << "seed " << seed;
        EXPECT_EQ(seen.healthAtBattle, 160) << "seed " << seed;
        EXPECT_EQ(w.guy.level, 6);
        EXPECT_EQ(w.figureCount, 70) << "the figure is complete";
        EXPECT_EQ(w.bossHealth, 0);
        EXPECT_EQ(w.boss.state, BossState::Wrecked);
        EXPECT_EQ(w.beamReach, 23) << "the wreck has come down";
        ASSERT_TRUE(seen.sawDefeat);
        EXPECT_EQ(w.guy.score, seen.scoreAtDefeat + 5000000u) << "seed " << seed;
        EXPECT_GT(pilot.throws(), 32);
        EXPECT_EQ(h.errors().find("BlitSurface"), std::string::npos) << h.errors();
    }
}

TEST_P(MotherShipLevel, DrivingIntoTheRayEndsInTheAbduction) {
    Harness h(options(1));
    ASSERT_NO_FATAL_FAILURE(enterLastSaucerOfWaveFive(h));
    Autopilot pilot(h);
    pilot.setShipPlan(Autopilot::ShipPlan::GetCaught);
    bool grabbed = false;
    int framesCarried = 0;
    const bool ended = h.runUntil(
        [&] {
            const int16_t s = h.world().gameState;
            return s == GameState::Abducted || s == GameState::BossBeaten ||
                   s == GameState::MainMenu;
        },
        5 * 60 * 1000,
        [&] {
            const World& w = h.world();
            if (w.boss.state == BossState::CarryingGuy) {
                grabbed = true;
                ++framesCarried;
            }
            pilot.drive();
        });
    ASSERT_TRUE(ended) << h.errors();
    const World& w = h.world();
    EXPECT_EQ(w.gameState, GameState::Abducted);
    EXPECT_TRUE(grabbed);
    EXPECT_EQ(framesCarried, 18) << "the ship holds him for 18 frames";
    EXPECT_EQ(w.guy.status, GuyStatus::CarriedOff);
    EXPECT_EQ(w.guy.level, 6);
    EXPECT_GT(w.bossHealth, 0);
}

INSTANTIATE_TEST_SUITE_P(OnEachDataSet, MotherShipLevel,
                         ::testing::Values(DataSet::Fixture, DataSet::Game), [](const auto& info) {
                             return std::string(info.param == DataSet::Fixture ? "Fixture"
                                                                               : "GameData");
                         });

}  // namespace
