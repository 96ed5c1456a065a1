// The scripted player takes a new herd from the main menu through the five saucer waves and
// their wave-end screens to the mother ship's arrival, and on through the battle, the game's end
// and the top-ten entry back to the main menu.
#include <gtest/gtest.h>

#include "support/autopilot.h"
#include "support/harness.h"

namespace {

TEST(FiveWaves, TheScriptedPlayerReachesTheMotherShipThroughTheMenus) {
    for (bool fixture : {true, false}) {
        HarnessOptions options = fixture ? onFixtureData() : HarnessOptions{};
        options.seed = 7;
        Harness h(options);
        ASSERT_TRUE(h.startUpToMenu()) << h.errors();
        h.menuPresses({Pad::B});  // DEFEND THE HERD
        ASSERT_TRUE(h.runPasses(1));
        h.menuPresses({Pad::B});  // GET A NEW HERD
        ASSERT_TRUE(h.runPasses(1));
        ASSERT_EQ(h.world().gameState, GameState::Play);

        Autopilot pilot(h);
        int16_t highest = 1;
        const bool arrived = h.runUntil(
            [&] {
                highest = std::max(highest, h.world().guy.level);
                return h.world().gameState != GameState::Play;
            },
            20 * 60 * 1000, [&] { pilot.drive(); });
        EXPECT_TRUE(arrived) << "level " << h.world().guy.level;
        EXPECT_EQ(h.world().gameState, GameState::BossArrival)
            << (fixture ? "fixture" : "game data") << ": level " << highest;
        EXPECT_EQ(h.world().guy.level, 6);
        EXPECT_GT(h.world().guy.score, 0u);

        // On through the battle and the game's end screens, the score offered to the table,
        // back to the main menu.
        bool offered = false;
        const bool back =
            h.runUntil([&] { return h.world().gameState == GameState::MainMenu; }, 10 * 60 * 1000,
                       [&] {
                           offered |= h.world().gameState == GameState::TopTenEntry;
                           pilot.drive();
                       });
        EXPECT_TRUE(back) << h.errors();
        EXPECT_TRUE(offered);
        EXPECT_EQ(h.world().guy.score, 0u);
        EXPECT_GT(h.game().scores.topTen[1].score, 0u) << "the game's score joined the default";
    }
}

}  // namespace
