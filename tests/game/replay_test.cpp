// Recorded runs replay frame by frame: the seed and the pad events at their polls are all the
// rules depend on.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "platform/replay.h"
#include "rules/digest.h"
#include "support/autopilot.h"
#include "support/harness.h"
#include "support/new_game.h"

namespace {

constexpr unsigned kSeed = 5;
constexpr int kPasses = 1500;

// Digests of the world every 100 passes.
std::vector<uint64_t> runAndDigest(Harness& h, Autopilot* pilot) {
    std::vector<uint64_t> digests;
    for (int pass = 0; pass < kPasses && !h.ended(); ++pass) {
        if (pilot) pilot->drive();
        if (!h.runPasses(1)) break;
        if (pass % 100 == 99) digests.push_back(worldDigest(h.world()));
    }
    return digests;
}

TEST(Replay, ARecordedGameReplaysFrameByFrame) {
    const std::string path = std::filesystem::temp_directory_path() /
                             ("saucer-replay-" + std::to_string(getpid()) + ".txt");
    std::vector<uint64_t> recorded;
    {
        HarnessOptions options;
        options.seed = kSeed;
        Harness h(options);
        ReplayWriter writer;
        std::string error;
        ASSERT_TRUE(writer.open(path, kSeed, error)) << error;
        recordInto(&writer);
        ASSERT_TRUE(startNewHerd(h));
        Autopilot pilot(h);
        recorded = runAndDigest(h, &pilot);
        recordInto(nullptr);
        ASSERT_GT(pilot.throws(), 10);
    }
    Replay replay;
    std::string error;
    ASSERT_TRUE(readReplay(path, replay, error)) << error;
    EXPECT_EQ(replay.seed, kSeed);
    EXPECT_GT(replay.events.size(), 20u);

    HarnessOptions options;
    options.seed = replay.seed;
    Harness h(options);
    replayFrom(&replay);
    ASSERT_TRUE(startNewHerd(h));
    const std::vector<uint64_t> replayed = runAndDigest(h, nullptr);
    EXPECT_EQ(replayed, recorded);
    std::filesystem::remove(path);
}

TEST(Replay, ALossOfFocusIsRecordedAndReplayedAsAPause) {
    const std::string path = std::filesystem::temp_directory_path() /
                             ("saucer-replay-focus-" + std::to_string(getpid()) + ".txt");
    {
        HarnessOptions options;
        options.seed = kSeed;
        Harness h(options);
        ReplayWriter writer;
        std::string error;
        ASSERT_TRUE(writer.open(path, kSeed, error)) << error;
        recordInto(&writer);
        ASSERT_TRUE(startNewHerd(h));
        h.windowFocus(false, SDL_APPINPUTFOCUS, h.now() + 300);
        ASSERT_TRUE(h.runUntil([&] { return h.world().gameState == GameState::MainMenu; }, 2000));
        recordInto(nullptr);
    }
    Replay replay;
    std::string error;
    ASSERT_TRUE(readReplay(path, replay, error)) << error;
    ASSERT_FALSE(replay.events.empty());
    EXPECT_TRUE(replay.events.back().focusLost);

    HarnessOptions options;
    options.seed = replay.seed;
    Harness h(options);
    replayFrom(&replay);
    ASSERT_TRUE(startNewHerd(h));
    EXPECT_TRUE(h.runUntil([&] { return h.world().gameState == GameState::MainMenu; }, 2000))
        << "the replayed loss of focus pauses the game";
    std::filesystem::remove(path);
}

TEST(Replay, DamagedFilesAreRefused) {
    const std::string path = std::filesystem::temp_directory_path() /
                             ("saucer-replay-bad-" + std::to_string(getpid()) + ".txt");
    const char* texts[] = {"",
                           "not a replay\nseed 1\n",
                           "saucer-range replay 1\nseed x\n",
                           "saucer-range replay 1\nseed 1\npoll 5 down 12\npoll 4 up 12\n",
                           "saucer-range replay 1\nseed 1\npoll 5 sideways 12\n",
                           "saucer-range replay 1\nseed 1\npoll 5 down 999\n",
                           "saucer-range replay 1\nseed 1\npoll 5 down\n",
                           "saucer-range replay 1\nseed 1\npoll 5 unfocus\npoll 5 up 12\n"};
    for (const char* text : texts) {
        std::ofstream(path) << text;
        Replay replay;
        std::string error;
        EXPECT_FALSE(readReplay(path, replay, error)) << text;
        EXPECT_NE(error.find(path), std::string::npos);
    }
    std::filesystem::remove(path);
    Replay replay;
    std::string error;
    EXPECT_FALSE(readReplay(path, replay, error));
}

}  // namespace
