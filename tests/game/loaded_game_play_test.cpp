// Saved games written by anything, loaded into the running game and played and drawn with the
// game's own pictures, on the saucer waves and in the mother-ship battle. Only the fields that
// pick pictures are bounded on loading: every other value is played and drawn as it came.
#include <gtest/gtest.h>

#include <fstream>
#include <random>

#include "rules/savegame.h"
#include "support/autopilot.h"
#include "support/harness.h"

namespace {

std::vector<uint8_t> hostileSave(unsigned seed, uint8_t fill, int16_t level) {
    std::vector<uint8_t> bytes(550, fill);
    if (seed != 0) {
        std::mt19937 gen(seed);
        for (uint8_t& b : bytes)
            b = static_cast<uint8_t>(gen());
    }
    bytes[4] = static_cast<uint8_t>(level & 0xFF);
    bytes[5] = static_cast<uint8_t>((level >> 8) & 0xFF);
    return bytes;
}

TEST(LoadedGame, HostileSavesPlayOnForFiveHundredFrames) {
    struct Case {
        unsigned seed;  // 0: every byte is the fill
        uint8_t fill;
        int16_t level;
    };
    const Case cases[] = {{1, 0, 1},
                          {2, 0, 3},
                          {3, 0, 5},
                          {0, 0xFF, 2},
                          {0, 0x80, 4},
                          {0, 0x7F, 5},
                          {4, 0, 6},
                          {5, 0, 6},
                          {0, 0xFF, 6},
                          {0, 0x80, 6},
                          {0, 0x7F, 6},
                          // Levels loaded as they are: before any game, past the ship, below 0.
                          {6, 0, 0},
                          {7, 0, 9},
                          {8, 0, -3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "seed " << c.seed << " fill " << int{c.fill} << " level " << c.level);
        Harness h;
        ASSERT_TRUE(h.startUpToMenu()) << h.errors();
        const std::vector<uint8_t> bytes = hostileSave(c.seed, c.fill, c.level);
        std::ofstream(SaveGamePath, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), 550);
        loadGame(h.world());
        EXPECT_EQ(h.world().guy.level, c.level);

        // Every pass is a frame of the play state of the loaded level, whatever the frames
        // decide, as CONTINUE picks it; a scripted player drives, throws and answers the
        // screens that the frames bring up.
        Autopilot player(h);
        int frames = 0;
        auto nextFrame = [&] {
            World& w = h.world();
            w.gameState = w.guy.level > 5 ? GameState::BossFight : GameState::Play;
            player.drive();
            ++frames;
        };
        // A loaded herd with no grazing cow brings the lost-herd screen at every frame, and
        // each screen waits a second or two for its answer.
        const bool ran = h.runUntil([&] { return frames == 500; }, 1200000, nextFrame);
        EXPECT_TRUE(ran) << h.errors() << "after " << frames << " frames";
    }
}

// A herd saved from the herd menu before any game holds level 0. Loaded and continued, its wave
// has no saucer: it ends in its first frame and the first wave's two saucers come.
TEST(LoadedGame, AHerdSavedBeforeAnyGameContinuesIntoTheFirstWave) {
    Harness h;
    ASSERT_TRUE(h.startUpToMenu()) << h.errors();
    World& w = h.world();
    auto menu = [&](std::initializer_list<uint8_t> presses) {
        h.menuPresses(presses);
        return h.runPasses(1);
    };
    ASSERT_TRUE(menu({Pad::B}));                        // DEFEND THE HERD
    ASSERT_TRUE(menu({Pad::Down, Pad::Down, Pad::B}));  // SAVE THIS HERD
    ASSERT_EQ(w.guy.level, 0);
    ASSERT_TRUE(menu({Pad::Up, Pad::Up, Pad::Up, Pad::B}));  // GET A NEW HERD
    ASSERT_EQ(w.gameState, GameState::Play);
    ASSERT_TRUE(h.runPasses(40));
    h.tap(Pad::Select, h.now() + 10);
    ASSERT_TRUE(h.runUntil([&] { return w.gameState == GameState::MainMenu; }, 2000));
    ASSERT_TRUE(menu({Pad::B}));                    // DEFEND THE HERD, open on CONTINUE
    ASSERT_TRUE(menu({Pad::Up, Pad::Up, Pad::B}));  // LOAD SAVED HERD
    EXPECT_EQ(w.guy.level, 0);
    ASSERT_TRUE(menu({Pad::B}));  // CONTINUE
    ASSERT_EQ(w.gameState, GameState::Play);

    Autopilot player(h);
    ASSERT_TRUE(h.runUntil([&] { return w.guy.level != 0; }, 5000, [&] { player.drive(); }))
        << h.errors();
    EXPECT_EQ(w.guy.level, 1);
    int hunting = 0;
    for (const Saucer& s : w.activeSaucers())
        hunting += s.state == SaucerState::Hunting ? 1 : 0;
    EXPECT_EQ(hunting, 2);
    EXPECT_EQ(w.gameState, GameState::Play);
    int frames = 0;
    EXPECT_TRUE(h.runUntil([&] { return frames == 200; }, 60000,
                           [&] {
                               player.drive();
                               ++frames;
                           }))
        << h.errors();
}

}  // namespace
