// Start-up, the exit path, signals and the window's close button, on the headless harness.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>

#include "platform/clock.h"
#include "support/harness.h"

namespace {

// Drives the whole program through start-up, a few passes of play and its ways of ending, and
// reads the results from the world, the captured error text and the exit state. The tests first
// bring a harness to the menu, except the last, where that step itself must fail. Those that judge
// later output copy the error text beforehand and compare against the copy. The SDL driver
// variables belong to the process, so a test that changes one has to put it back.
TEST(StartUp, LeavesTheWorldReadyForTheMainMenu) {
    Harness h(onFixtureData());
    ASSERT_TRUE(h.startUpToMenu()) << h.errors();
    const World& w = h.world();
    EXPECT_EQ(w.gameState, GameState::MainMenu);
    EXPECT_EQ(w.guy.x, 160);
    EXPECT_EQ(w.guy.y, 160);
    EXPECT_EQ(w.guy.dir, Dir::Right);
    EXPECT_EQ(w.herdSize, 13);
    for (const Saucer& s : w.activeSaucers())
        EXPECT_EQ(s.state, SaucerState::Hunting);
    EXPECT_EQ(w.soundFlags.audioOn, 1);
    EXPECT_EQ(w.soundFlags.noiseOn, 1);
    EXPECT_EQ(w.soundFlags.musicOn, 1);
    EXPECT_EQ(w.range.header.segmentCount, 100);
    EXPECT_EQ(h.pixel(160, 120), 0x000000u) << "the screen is cleared to black";
}

// Puts the started game into a wave so that every pass polls the pad.
void enterPlay(Harness& h) {
    h.world().gameState = GameState::Play;
    h.world().guy.level = 1;
}

TEST(ExitPath, SignalsPrintTwoLinesAndLeaveThroughTheLauncher) {
    for (int sig : {SIGTERM, SIGINT}) {
        // A fresh harness per signal, since the previous one has ended.
        Harness h(onFixtureData());
        ASSERT_TRUE(h.startUpToMenu());
        enterPlay(h);
        ASSERT_TRUE(h.runPasses(3));
        const std::string before = h.errors();
        const uint32_t raisedAt = h.now();
        // raise() returns only after the handler has run, so the passes below start with the
        // signal already noted.
        std::raise(sig);
        // The result is not checked because the game is expected to end partway through; ended()
        // decides.
        h.runPasses(10);
        ASSERT_TRUE(h.ended());
        EXPECT_TRUE(h.reachedLauncher());
        EXPECT_LE(h.now() - raisedAt, 100u);
        EXPECT_EQ(h.errors().substr(before.size()),
                  "caught signal " + std::to_string(sig) + "\nYeehaw, we've been bucked o39ff\n");
        EXPECT_TRUE(h.world().range.segments.empty()) << "the world tables are released";
    }
}

TEST(ExitPath, ClosingTheWindowLeavesQuietly) {
    Harness h(onFixtureData());
    ASSERT_TRUE(h.startUpToMenu());
    enterPlay(h);
    const std::string before = h.errors();
    // The close request lies 200 ahead on the harness clock, so the passes must carry the game up
    // to it.
    h.quitEvent(h.now() + 200);
    h.runPasses(20);
    ASSERT_TRUE(h.ended());
    EXPECT_TRUE(h.reachedLauncher());
    EXPECT_EQ(h.errors(), before);
}

TEST(StartUp, WithoutAnAudioDeviceTheGamePlaysInSilence) {
    Harness h(onFixtureData());
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    const bool started = h.startUpToMenu();
    // Restored before the assertion, which returns from the test on failure and would leave the
    // bad driver name to later tests.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_TRUE(started) << h.errors();
    EXPECT_NE(h.errors().find("error initialize audio: "), std::string::npos) << h.errors();
    EXPECT_TRUE(h.game().sound.silent());
    enterPlay(h);
    // Taken after the audio error was printed, so only output from play itself can make the last
    // check fail.
    const std::string before = h.errors();
    EXPECT_TRUE(h.runPasses(50));
    EXPECT_EQ(h.world().gameState, GameState::Play);
    EXPECT_EQ(h.errors(), before) << "silent sounds say nothing";
}

TEST(StartUp, SdlThatCannotStartEndsWithStatusOne) {
    Harness h(onFixtureData());
    setenv("SDL_VIDEODRIVER", "no-such-driver", 1);
    EXPECT_FALSE(h.startUpToMenu());
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    ASSERT_TRUE(h.ended());
    EXPECT_EQ(h.exitStatus(), 1);
    // rfind from position 0 matches only at the start, so the message has to be the first thing
    // printed.
    EXPECT_EQ(h.errors().rfind("Init err: ", 0), 0u) << h.errors();
}

}  // namespace
