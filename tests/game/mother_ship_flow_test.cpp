// The mother-ship level played through on the headless harness by the scripted player: from the
// last saucer of wave 5 through the arrival into the battle, to the ship's defeat or the Guy's
// abduction, and on through the end screens and the top-ten entry to the main menu.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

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

// From the end of a game through its screens and the top-ten entry to the main menu, the
// scripted player answering each screen. The score is cleared on the way.
bool runToMainMenu(Harness& h, Autopilot& pilot) {
    bool offered = false;
    const bool back =
        h.runUntil([&] { return h.world().gameState == GameState::MainMenu; }, 60 * 1000,
                   [&] {
                       offered |= h.world().gameState == GameState::TopTenEntry;
                       pilot.drive();
                   });
    EXPECT_TRUE(offered) << "the score was offered to the table";
    EXPECT_EQ(h.world().guy.score, 0u);
    return back;
}

// The fixture's frame picture behind the table is a single colour.
constexpr uint32_t kFixtureFrameColour = 0x960000;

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

        // The victory screens, then the score goes to the top of the table.
        const uint32_t finalScore = w.guy.score;
        EXPECT_TRUE(runToMainMenu(h, pilot)) << "seed " << seed;
        EXPECT_EQ(h.game().scores.topTen[0].score, finalScore) << "seed " << seed;
        EXPECT_EQ(h.game().scores.topTen[1].score, 900000u);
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

    // The two pictures, then the score is offered to the table: any score above 3 beats its
    // empty tenth slot.
    const uint32_t finalScore = w.guy.score;
    EXPECT_TRUE(runToMainMenu(h, pilot));
    const TopTen& table = h.game().scores.topTen;
    EXPECT_EQ(
        std::count_if(table.begin(), table.end(),
                      [&](const ScoreEntry& e) { return e.score != 0 && e.score == finalScore; }),
        finalScore > 3 ? 1 : 0);
}

TEST(MotherShipGameEnd, TheWinnersNameShowsInTheNews) {
    HarnessOptions options = onFixtureData();
    options.seed = 3;
    Harness h(options);
    ASSERT_NO_FATAL_FAILURE(enterLastSaucerOfWaveFive(h));
    {
        Autopilot pilot(h);
        ASSERT_TRUE(h.runUntil([&] { return h.world().gameState == GameState::TopTenEntry; },
                               10 * 60 * 1000, [&] { pilot.drive(); }))
            << h.errors();
    }
    const uint32_t score = h.world().guy.score;
    ASSERT_GE(score, 5000000u);

    // The name entry starts on a single space: up twice gives B, then one place right, up: BA.
    h.menuPresses({Pad::Up, Pad::Up, Pad::Right, Pad::Up, Pad::A});
    ASSERT_TRUE(h.runPasses(1));
    ASSERT_EQ(h.world().gameState, GameState::MainMenu);
    h.menuPresses({Pad::Down, Pad::B});  // CHECK THE NEWS
    ASSERT_TRUE(h.runPasses(1));
    ASSERT_EQ(h.world().gameState, GameState::News);

    std::vector<std::string> rows;
    h.watchPolls([&] {
        if (!rows.empty() || h.pixel(160, 120) != kFixtureFrameColour) return;
        for (int slot = 0; slot < 3; ++slot)
            rows.push_back(readFixtureText(h.screen(), 10, 26 + 15 * slot, 4, 24));
    });
    h.tap(Pad::B, h.now() + 700);
    h.tap(Pad::B, h.now() + 2000);
    ASSERT_TRUE(h.runPasses(1));
    h.watchPolls({});
    char first[32];
    std::snprintf(first, sizeof first, "BA             %9lu", static_cast<unsigned long>(score));
    EXPECT_EQ(rows,
              (std::vector<std::string>{first, "LONESTAR          900000", std::string(24, '_')}));
    EXPECT_EQ(h.world().gameState, GameState::MainMenu);
}

INSTANTIATE_TEST_SUITE_P(OnEachDataSet, MotherShipLevel,
                         ::testing::Values(DataSet::Fixture, DataSet::Game), [](const auto& info) {
                             return std::string(info.param == DataSet::Fixture ? "Fixture"
                                                                               : "GameData");
                         });

}  // namespace
