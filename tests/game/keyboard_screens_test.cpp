// A keyboard player on the real screens: through the menus with the arrows, Return and Escape,
// pausing with Escape, and spelling a name by typing it; a typed name replays exactly.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <initializer_list>
#include <string>

#include "front/topten_screens.h"
#include "platform/events.h"
#include "platform/replay.h"
#include "support/harness.h"
#include "support/topten_fixture.h"

namespace {

// One tap of each key for a menu that opens now: the press the last event of its 160 ms cycle,
// the release the last of the next one.
void menuKeys(Harness& h, std::initializer_list<SDLKey> keys) {
    uint32_t at = h.now() + kMenuCycleMs / 2;
    for (SDLKey key : keys) {
        h.key(key, true, at);
        h.key(key, false, at + kMenuCycleMs);
        at += 2 * kMenuCycleMs;
    }
}

bool reaches(Harness& h, int16_t state) {
    return h.runUntil([&] { return h.world().gameState == state; }, 5000);
}

TEST(KeyboardScreens, AKeyboardPlayerGetsThroughTheMenusAndPauses) {
    Harness h;
    ASSERT_TRUE(h.startUpToMenu()) << h.errors();
    menuKeys(h, {SDLK_DOWN, SDLK_DOWN, SDLK_RETURN});  // OPTIONS
    ASSERT_TRUE(reaches(h, GameState::Options));
    menuKeys(h, {SDLK_ESCAPE});
    ASSERT_TRUE(reaches(h, GameState::MainMenu));
    menuKeys(h, {SDLK_RETURN});  // DEFEND THE HERD
    ASSERT_TRUE(reaches(h, GameState::HerdMenu));
    menuKeys(h, {SDLK_SPACE});  // GET A NEW HERD
    ASSERT_TRUE(reaches(h, GameState::Play));

    // Escape pauses play; in the pause menu it does not end the game.
    h.world().guy.score = 100;
    h.key(SDLK_ESCAPE, true, h.now() + 100);
    h.key(SDLK_ESCAPE, false, h.now() + 200);
    ASSERT_TRUE(reaches(h, GameState::MainMenu));
    const uint32_t pausedScore = h.world().guy.score;
    // Escape and Backspace do nothing there, so Return then chooses DEFEND THE HERD; CONTINUE
    // is where the herd menu opens.
    menuKeys(h, {SDLK_ESCAPE, SDLK_BACKSPACE, SDLK_RETURN});
    ASSERT_TRUE(reaches(h, GameState::HerdMenu));
    menuKeys(h, {SDLK_RETURN});
    ASSERT_TRUE(reaches(h, GameState::Play));
    EXPECT_EQ(h.world().guy.score, pausedScore + 1);
}

TEST(KeyboardScreens, EscapeInTheMainMenuWithNoGameLeavesThroughTheFarewell) {
    Harness h;
    ASSERT_TRUE(h.startUpToMenu()) << h.errors();
    menuKeys(h, {SDLK_ESCAPE});
    ASSERT_TRUE(reaches(h, GameState::Quit));
}

// Starts the name entry for a score of 5000 with the name and cursor the run has reached.
int enterName(Harness& h) {
    Game& g = h.game();
    setTable(g, TopTen{});
    h.world().guy.score = 5000;
    setCandidateScore(g.scores, g.world);
    int result = -1;
    h.call([&] { result = runTopTenEntry(g.pictures, g.scores, g.world); }, 30000);
    return result;
}

// A quick typist: the whole name and Return within a quarter of a second.
void typeQuickly(Harness& h, const char* text) {
    uint32_t at = h.now() + 20;
    for (const char* c = text; *c != 0; ++c, at += 25) {
        SDLKey key = SDLK_RETURN;
        if (*c == ' ') key = SDLK_SPACE;
        if (*c == '<') key = SDLK_BACKSPACE;
        if (*c >= 'a' && *c <= 'z') key = static_cast<SDLKey>(SDLK_a + (*c - 'a'));
        h.key(key, true, at);
        h.key(key, false, at + 10);
    }
}

TEST(KeyboardScreens, TypedLettersSpellTheNameAtTheCursor) {
    Harness h(onFixtureData());
    ASSERT_TRUE(h.startUpToMenu()) << h.errors();
    const uint32_t typed = h.now();
    typeQuickly(h, "bx<obby\n");
    ASSERT_EQ(enterName(h), 1) << h.errors();
    // Each letter goes where the cursor is and moves it on, Backspace moves it back over a
    // space, Return confirms: one step a cycle, each letter in one.
    EXPECT_LE(h.now() - typed, 10 * kMenuCycleMs);
    EXPECT_EQ(std::string(nameOf(h.game().scores.candidate)), "BOBBY ");
    EXPECT_EQ(h.game().scores.nameCursor, 5);
    // The name is stored without the space the cursor stands on.
    EXPECT_EQ(std::string(nameOf(h.game().scores.topTen[0])), "BOBBY");

    // The next entry goes on where this one stopped; the arrows still work as the stick.
    h.key(SDLK_LEFT, true, h.now() + 20);
    h.key(SDLK_LEFT, false, h.now() + 60);
    h.key(SDLK_UP, true, h.now() + 2 * kMenuCycleMs);
    h.key(SDLK_UP, false, h.now() + 2 * kMenuCycleMs + 40);
    h.key(SDLK_RETURN, true, h.now() + 4 * kMenuCycleMs);
    h.key(SDLK_RETURN, false, h.now() + 4 * kMenuCycleMs + 40);
    ASSERT_EQ(enterName(h), 1);
    EXPECT_EQ(std::string(nameOf(h.game().scores.candidate)), "BOBBA ");
    EXPECT_EQ(std::string(nameOf(h.game().scores.topTen[0])), "BOBBA");
}

TEST(KeyboardScreens, EscapeOnTheNameEntryQuits) {
    Harness h(onFixtureData());
    ASSERT_TRUE(h.startUpToMenu()) << h.errors();
    h.key(SDLK_ESCAPE, true, h.now() + 20);
    h.key(SDLK_ESCAPE, false, h.now() + 50);
    EXPECT_EQ(enterName(h), -1);
    EXPECT_TRUE(h.reachedLauncher());
}

TEST(KeyboardScreens, ATypedNameReplaysExactly) {
    const std::string path = std::filesystem::temp_directory_path() /
                             ("saucer-typed-" + std::to_string(getpid()) + ".txt");
    {
        Harness h(onFixtureData());
        ReplayWriter writer;
        std::string error;
        ASSERT_TRUE(writer.open(path, 1, error)) << error;
        recordInto(&writer);
        ASSERT_TRUE(h.startUpToMenu()) << h.errors();
        typeQuickly(h, "zed\n");
        ASSERT_EQ(enterName(h), 1);
        recordInto(nullptr);
        ASSERT_EQ(std::string(nameOf(h.game().scores.candidate)), "ZED ");
        ASSERT_EQ(std::string(nameOf(h.game().scores.topTen[0])), "ZED");
    }
    Replay replay;
    std::string error;
    ASSERT_TRUE(readReplay(path, replay, error)) << error;
    Harness h(onFixtureData());
    replayFrom(&replay);
    ASSERT_TRUE(h.startUpToMenu()) << h.errors();
    // The recording stands in for the taps the harness scripted for the title pictures; left
    // behind, they would follow the recording's last press into the same cycle.
    clearScript();
    ASSERT_EQ(enterName(h), 1) << h.errors();
    EXPECT_EQ(std::string(nameOf(h.game().scores.candidate)), "ZED ");
    EXPECT_EQ(std::string(nameOf(h.game().scores.topTen[0])), "ZED");
    std::filesystem::remove(path);
}

}  // namespace
