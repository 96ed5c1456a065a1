// The mother-ship frames on the headless harness: what each frame runs and draws, and the
// return to the battle after a pause.
#include "shell/boss_states.h"

#include <gtest/gtest.h>

#include "rules/setup.h"
#include "support/harness.h"

namespace {

// A started game on the fixture data, set up for the mother ship as the end of wave 5 leaves it.
class BossFrames : public ::testing::Test {
  protected:
    BossFrames() : h(onFixtureData()) {}
    void SetUp() override {
        ASSERT_TRUE(h.startUpToMenu()) << h.errors();
        World& w = h.world();
        ASSERT_TRUE(startNewGame(w));
        w.guy.level = 6;
        setUpMotherShip(w);
        w.figureCount = 0;
        w.gameState = GameState::BossArrival;
    }
    // The fixture's sheet paints sprite n in (n, 255 - n, 40 + n % 100).
    static uint32_t spriteColour(int n) {
        return static_cast<uint32_t>(n) << 16 | static_cast<uint32_t>(255 - n) << 8 |
               static_cast<uint32_t>(40 + n % 100);
    }
    Harness h;
};

TEST_F(BossFrames, TheArrivalKeepsAFireRequestForTheFirstFrameOfTheBattle) {
    World& w = h.world();
    w.fireRequest = 1;
    w.guySpeed = 7;
    ASSERT_TRUE(h.runPasses(75));
    EXPECT_EQ(w.gameState, GameState::BossArrival);
    EXPECT_EQ(w.clock, 1u) << "the clock stands during the arrival";
    EXPECT_EQ(w.guySpeed, 7);
    EXPECT_EQ(w.fireRequest, 1);
    EXPECT_EQ(w.figureCount, 70) << "a mark a frame until the figure is complete";
    ASSERT_TRUE(h.runPasses(1));
    EXPECT_EQ(w.gameState, GameState::BossFight);

    ASSERT_TRUE(h.runPasses(1));
    EXPECT_EQ(w.clock, 2u);
    EXPECT_EQ(w.fireRequest, 0);
    EXPECT_EQ(w.forks[0].state, ForkState::Flying);
    EXPECT_EQ(w.forks[0].reach, 160) << "thrown on the mother-ship level";
    EXPECT_EQ(w.guySpeed, 6) << "nothing held: the battle's ramp slows the truck";
}

TEST_F(BossFrames, TheWreckHidesTheGuyRightOfItsMiddle) {
    World& w = h.world();
    // The wreck (16 wide) starts at x 200 and drifts 7 left on the first defeat frame: its
    // middle is then at 201.
    w.boss = Boss{200, 20, 1, 160, BossState::Flying, 8, 0, 0, 4, 0};
    w.bossHealth = 0;
    const struct {
        int16_t x;
        bool drawn;
    } cases[] = {{100, true}, {200, true}, {201, false}, {250, false}};
    for (const auto& c : cases) {
        w.gameState = GameState::BossDown;
        w.boss.x = 200;
        w.boss.timer = 0;
        w.guy.x = c.x;
        w.guy.y = 150;
        ASSERT_TRUE(h.runPasses(1));
        EXPECT_EQ(w.boss.x, 193);
        const uint32_t truck = spriteColour(w.guy.z + 7);
        EXPECT_EQ(h.pixel(c.x - 2, 150) == truck, c.drawn) << "Guy at " << c.x;
    }
}

TEST_F(BossFrames, ContinueFromLevelSixResumesTheBattleWhereverItWasPaused) {
    const struct {
        int16_t level;
        int16_t state;
    } cases[] = {{1, GameState::Play},
                 {5, GameState::Play},
                 {6, GameState::BossFight},
                 {7, GameState::BossFight}};
    for (const auto& c : cases)
        EXPECT_EQ(continuedPlayState(c.level), c.state) << c.level;

    // Paused halfway through the arrival: the battle puts the ship on the right edge at once.
    World& w = h.world();
    ASSERT_TRUE(h.runPasses(30));
    w.gameState = continuedPlayState(w.guy.level);
    ASSERT_TRUE(h.runPasses(1));
    EXPECT_EQ(w.gameState, GameState::BossFight);
    EXPECT_EQ(w.boss.x, 320 - w.sprites.frameWidth(w.boss.sprite));
    EXPECT_EQ(w.bossHealth, 160);
    EXPECT_EQ(w.clock, 2u);
}

}  // namespace
