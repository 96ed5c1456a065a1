// A quit event on the handheld is read by the screen that polls it, as the game's rules say:
// play uses it up and goes on, a menu and the name entry ignore it, and the wait for a button
// leaves the game on it unless it is among the polls the wait discards first. The desktop's
// window close leaves from any screen at once. This file is built into the handheld's build too
// (scripts/check-handheld-flavour.sh runs it there).
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "front/menu.h"
#include "front/wait_button.h"
#include "platform/events.h"
#include "platform/input_map.h"
#include "platform/replay.h"
#include "shell/controls.h"
#include "support/harness.h"
#include "support/new_game.h"

namespace {

#ifdef SAUCER_HANDHELD
constexpr bool kHandheld = true;
#else
constexpr bool kHandheld = false;
#endif

TEST(QuitEvent, PlayUsesItUpAndReadsTheEventsAfterItAtTheNextFrame) {
    Harness h(onFixtureData());
    ASSERT_TRUE(startNewHerd(h));
    ASSERT_TRUE(h.runPasses(3));
    h.quitEvent(h.now());
    h.press(Pad::Select, h.now());
    int first = -1;
    int16_t stateAfterFirst = -1;
    int second = -1;
    const bool returned = h.call(
        [&] {
            first = pollControls(h.world());
            stateAfterFirst = h.world().gameState;
            second = pollControls(h.world());
        },
        1000);
    if (!kHandheld) {
        EXPECT_FALSE(returned);
        EXPECT_TRUE(h.reachedLauncher()) << "the desktop's window close leaves at once";
        return;
    }
    ASSERT_TRUE(returned) << h.errors();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(stateAfterFirst, GameState::Play) << "the SELECT behind the quit waits";
    EXPECT_EQ(second, 0);
    EXPECT_EQ(h.world().gameState, GameState::MainMenu);

    // In the frame loop, a quit in the middle of a wave changes nothing.
    h.world().gameState = GameState::Play;
    const uint32_t clock = h.world().clock;
    h.quitEvent(h.now() + 100);
    ASSERT_TRUE(h.runPasses(30)) << h.errors();
    EXPECT_EQ(h.world().gameState, GameState::Play);
    EXPECT_EQ(h.world().clock, clock + 30);
}

TEST(QuitEvent, AMenuIgnoresIt) {
    // Down held from the first cycle repeats; the quit, the last event of the third cycle, acts
    // on nothing and ends the repeat, as any event that is not a press does.
    Harness h(onFixtureData());
    ASSERT_TRUE(h.startUpToMenu());
    const uint32_t start = h.now();
    h.press(Pad::Down, start + 20);
    h.quitEvent(start + 2 * kMenuCycleMs + 20);
    h.release(Pad::Down, start + 4 * kMenuCycleMs + 20);
    h.press(Pad::B, start + 6 * kMenuCycleMs + 20);
    const char* const items[] = {"ONE", "TWO", "THREE", "FOUR"};
    int chosen = -1;
    Game& g = h.game();
    const bool returned = h.call(
        [&] {
            chosen = runMenu(g.world, g.pictures.font, g.pictures.screen, items, 0, 4,
                             menuHelpLine(InputScreen::Menu));
        },
        5000);
    if (!kHandheld) {
        EXPECT_FALSE(returned);
        EXPECT_TRUE(h.reachedLauncher());
        return;
    }
    ASSERT_TRUE(returned) << h.errors();
    EXPECT_EQ(chosen, 2);
}

TEST(QuitEvent, TheWaitForAButtonDropsItAmongItsDiscardedPollsAndLeavesOnItLater) {
    const struct {
        uint32_t quitAt;  // after the wait begins: its first 500 ms end in ten discarded polls
        bool handheldLeaves;
    } cases[] = {{100, false}, {1000, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.quitAt);
        Harness h(onFixtureData());
        ASSERT_TRUE(h.startUpToMenu());
        h.quitEvent(h.now() + c.quitAt);
        h.tap(Pad::Start, h.now() + 1500);
        const bool returned = h.call([&] { waitButton(h.world()); }, 5000);
        const bool leaves = kHandheld ? c.handheldLeaves : true;
        EXPECT_EQ(returned, !leaves) << h.errors();
        EXPECT_EQ(h.reachedLauncher(), leaves);
    }
}

TEST(QuitEvent, TheHandheldRecordsItAndReplaysItInItsPlace) {
    if (!kHandheld) GTEST_SKIP() << "the desktop leaves on a quit event, which is not recorded";
    const std::string path =
        (std::filesystem::temp_directory_path() / ("saucer-quit-" + std::to_string(getpid())))
            .string();
    const char* const items[] = {"ONE", "TWO", "THREE", "FOUR"};
    // Down held and repeating, a quit ending the repeat, and B: the menu returns 2, at a poll
    // that a replay without the quit in its place would not reach in step.
    auto play = [&](bool record) {
        Harness h(onFixtureData());
        if (!h.startUpToMenu()) return std::string("no start: ") + h.errors();
        ReplayWriter writer;
        Replay replay;
        std::string error;
        if (record) {
            const uint32_t start = h.now();
            h.press(Pad::Down, start + 20);
            h.quitEvent(start + 2 * kMenuCycleMs + 20);
            h.release(Pad::Down, start + 4 * kMenuCycleMs + 20);
            h.press(Pad::B, start + 6 * kMenuCycleMs + 20);
            if (!writer.open(path, 1, error)) return error;
            recordInto(&writer);
        } else {
            if (!readReplay(path, replay, error)) return error;
            replayFrom(&replay);
        }
        int chosen = -1;
        Game& g = h.game();
        h.call(
            [&] {
                chosen = runMenu(g.world, g.pictures.font, g.pictures.screen, items, 0, 4,
                                 menuHelpLine(InputScreen::Menu));
            },
            5000);
        recordInto(nullptr);
        replayFrom(nullptr);
        return std::to_string(chosen) + " at poll " + std::to_string(pollCount());
    };
    const std::string recorded = play(true);
    EXPECT_EQ(recorded.rfind("2 at poll ", 0), 0u) << recorded;
    EXPECT_EQ(play(false), recorded);
    std::filesystem::remove(path);
}

}  // namespace
