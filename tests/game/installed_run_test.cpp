// A short game recorded on the game's own data: a new herd from the menus, a few hundred frames
// of play, a pause, a save, and the way out through the farewell picture. The package check
// (scripts/check-deb.sh) replays it on the installed program; the path to write it to comes from
// SAUCER_RECORD_RUN.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "platform/events.h"
#include "platform/replay.h"
#include "rules/digest.h"
#include "support/autopilot.h"
#include "support/harness.h"

namespace {

constexpr unsigned kSeed = 11;
constexpr int kPlayFrames = 300;
constexpr uint32_t kLongEnough = 600000;

// Plays the short game on the harness; returns the world's digest at the way out.
uint64_t playShortGame(Harness& h) {
    EXPECT_TRUE(h.startUpToMenu()) << h.errors();
    h.menuPresses({Pad::B});  // DEFEND THE HERD
    EXPECT_TRUE(h.runPasses(1));
    h.menuPresses({Pad::B});  // GET A NEW HERD
    EXPECT_TRUE(h.runPasses(1));
    EXPECT_EQ(h.world().gameState, GameState::Play);
    {
        Autopilot pilot(h);
        for (int frame = 0; frame < kPlayFrames; ++frame) {
            pilot.drive();
            EXPECT_TRUE(h.runPasses(1));
        }
        EXPECT_GT(pilot.throws(), 5);
    }
    EXPECT_GT(h.world().guy.score, 0u) << "a game in progress";
    h.tap(Pad::Select, h.now() + 10);
    EXPECT_TRUE(h.runUntil([&] { return h.world().gameState == GameState::MainMenu; }, 2000));
    // DEFEND THE HERD: the herd menu opens on CONTINUE; up to SAVE THIS HERD, then back to the
    // main menu.
    h.menuPresses({Pad::B, Pad::Up, Pad::B, Pad::X});
    EXPECT_TRUE(h.runPasses(3));  // the main menu, the herd menu with the save, the herd menu
    EXPECT_EQ(h.world().gameState, GameState::MainMenu);
    const uint64_t digest = worldDigest(h.world());
    h.menuPresses({Pad::X});                    // leave: the farewell picture
    h.tap(Pad::B, h.now() + 6 * kMenuCycleMs);  // a button ends it
    EXPECT_FALSE(h.runUntil([] { return false; }, 20000));
    return digest;
}

TEST(InstalledRun, AShortGameIsRecordedAndReplaysToTheWayOut) {
    const char* wanted = std::getenv("SAUCER_RECORD_RUN");
    const std::string path = wanted
                                 ? wanted
                                 : (std::filesystem::temp_directory_path() /
                                    ("saucer-short-game-" + std::to_string(getpid()) + ".replay"))
                                       .string();
    HarnessOptions options;
    options.seed = kSeed;
    uint64_t recorded = 0;
    {
        Harness h(options);
        ReplayWriter writer;
        std::string error;
        ASSERT_TRUE(writer.open(path, kSeed, error)) << error;
        recordInto(&writer);
        recorded = playShortGame(h);
        recordInto(nullptr);
        EXPECT_TRUE(h.reachedLauncher());
        EXPECT_TRUE(std::filesystem::exists(h.dir() + "/savegame"));
    }

    Replay replay;
    std::string error;
    ASSERT_TRUE(readReplay(path, replay, error)) << error;
    Harness h(options);
    replayFrom(&replay);
    uint64_t atMainMenu = 0;
    int frames = 0;
    bool saved = false;
    h.watchPolls([&] {
        if (h.world().gameState == GameState::MainMenu && frames > 0) {
            atMainMenu = worldDigest(h.world());
            saved = saved || std::filesystem::exists(h.dir() + "/savegame");
        }
    });
    ASSERT_TRUE(h.startUp());
    while (h.runPasses(1)) {
        if (h.world().gameState == GameState::Play) ++frames;
        ASSERT_LT(h.now(), kLongEnough);
    }
    EXPECT_TRUE(h.reachedLauncher()) << "the recording leaves the game by itself";
    EXPECT_GE(frames, kPlayFrames);
    EXPECT_TRUE(saved);
    EXPECT_EQ(atMainMenu, recorded);
    if (!wanted) std::filesystem::remove(path);
}

}  // namespace
