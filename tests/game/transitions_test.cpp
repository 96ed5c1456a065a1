// The game's states end to end on the headless harness: start-up, the menus, play, pausing,
// the screens at the end of a wave and the way out.
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "recording_sound.h"
#include "support/harness.h"

namespace {

// The herd menu's CONTINUE, when offered, is the fourth button: its text at (130, 153).
bool continueShown(Harness& h) {
    return readFixtureText(h.screen(), 130, 153, 1, 8) == "CONTINUE";
}

// Starts up, then takes the main and herd menus to a new herd.
void startNewHerd(Harness& h) {
    ASSERT_TRUE(h.startUpToMenu()) << h.errors();
    h.menuPresses({Pad::B});  // DEFEND THE HERD
    ASSERT_TRUE(h.runPasses(1));
    h.menuPresses({Pad::B});  // GET A NEW HERD
    ASSERT_TRUE(h.runPasses(1));
    ASSERT_EQ(h.world().gameState, GameState::Play);
}

TEST(Transitions, StartUpOpensTheMainMenuOnItsFirstItem) {
    Harness h(onFixtureData());
    ASSERT_TRUE(h.startUpToMenu()) << h.errors();
    EXPECT_EQ(h.world().gameState, GameState::MainMenu);
    ASSERT_TRUE(h.runUntilInside([] { return true; }, 1000));
    EXPECT_EQ(readFixtureText(h.screen(), 102, 73, 1, 15), "DEFEND THE HERD");
}

TEST(Transitions, ANewHerdStartsPlayWithTheWaveMusic) {
    Harness h(onFixtureData());
    ASSERT_TRUE(h.startUpToMenu());
    h.menuPresses({Pad::B});
    ASSERT_TRUE(h.runPasses(1));
    EXPECT_EQ(h.world().gameState, GameState::HerdMenu);
    h.menuPresses({Pad::B});
    ASSERT_TRUE(h.runPasses(1));
    // With the score at 0 there is no CONTINUE: three items, and the chosen first one.
    EXPECT_EQ(readFixtureText(h.screen(), 106, 73, 1, 14), "GET A NEW HERD");
    EXPECT_FALSE(continueShown(h));

    const World& w = h.world();
    EXPECT_EQ(w.gameState, GameState::Play);
    EXPECT_EQ(w.guy.level, 1);
    EXPECT_EQ(w.herdSize, 13);
    EXPECT_EQ(h.game().herdCursor, 3);
    EXPECT_TRUE(Mix_Playing(6));
    EXPECT_TRUE(h.runPasses(20));
}

TEST(Transitions, SelectPausesAndContinueResumes) {
    Harness h(onFixtureData());
    startNewHerd(h);
    ASSERT_TRUE(h.runPasses(10));
    h.world().guy.score = 7;  // a game in progress
    h.tap(Pad::Select, h.now() + 10);
    ASSERT_TRUE(h.runUntil([&] { return h.world().gameState == GameState::MainMenu; }, 1000));

    h.menuPresses({Pad::B});
    ASSERT_TRUE(h.runPasses(1));
    EXPECT_FALSE(Mix_Playing(6)) << "the menus stop the music";
    h.menuPresses({Pad::B});  // the herd menu opens on CONTINUE
    ASSERT_TRUE(h.runPasses(1));
    EXPECT_TRUE(continueShown(h));
    EXPECT_EQ(h.world().gameState, GameState::Play);
    EXPECT_EQ(h.world().guy.score, 8u);
    EXPECT_EQ(h.world().guy.level, 1);
    EXPECT_TRUE(Mix_Playing(6));
}

// The player's way back from a hold is theirs alone: the menu acts on the presses after it.
TEST(Transitions, TheKeyThatEndsAHoldInAMenuMovesNothing) {
    Harness h(onFixtureData());
    ASSERT_TRUE(h.startUpToMenu());
    const uint32_t at = h.now() + 10;
    h.windowFocus(false, SDL_APPINPUTFOCUS, at);
    h.key(SDLK_DOWN, true, at + 1000);  // in a menu, the highlight's step down to CHECK THE NEWS
    h.key(SDLK_DOWN, false, at + 1100);
    h.press(Pad::B, at + 1500);  // DEFEND THE HERD, after the player came back
    h.release(Pad::B, at + 1500 + kMenuCycleMs);
    ASSERT_TRUE(h.runPasses(1));
    EXPECT_EQ(h.world().gameState, GameState::HerdMenu);
}

TEST(Transitions, ContinueAfterTheFifthWaveGoesToTheBattle) {
    Harness h(onFixtureData());
    ASSERT_TRUE(h.startUpToMenu());
    h.world().guy.level = 6;
    h.world().guy.score = 100;
    h.game().herdCursor = 3;
    h.world().gameState = GameState::HerdMenu;
    h.menuPresses({Pad::B});
    ASSERT_TRUE(h.runPasses(1));
    EXPECT_EQ(h.world().gameState, GameState::BossFight);
    EXPECT_TRUE(Mix_Playing(17));
    EXPECT_FALSE(Mix_Playing(6));
}

TEST(Transitions, LoadAndSaveAddAPointAndPutTheCursorOnContinue) {
    Harness h(onFixtureData());
    ASSERT_TRUE(h.startUpToMenu());
    h.world().gameState = GameState::HerdMenu;
    h.menuPresses({Pad::Down, Pad::B});  // LOAD SAVED HERD
    ASSERT_TRUE(h.runPasses(1));
    EXPECT_EQ(h.world().guy.score, 1u);
    EXPECT_EQ(h.game().herdCursor, 3);
    EXPECT_EQ(h.world().gameState, GameState::HerdMenu);
    h.menuPresses({Pad::Up, Pad::B});  // from CONTINUE up to SAVE THIS HERD
    ASSERT_TRUE(h.runPasses(1));
    EXPECT_EQ(h.world().guy.score, 2u);
    EXPECT_EQ(h.world().gameState, GameState::HerdMenu);
    h.menuPresses({Pad::X});
    ASSERT_TRUE(h.runPasses(1));
    EXPECT_TRUE(continueShown(h));
    EXPECT_EQ(h.world().gameState, GameState::MainMenu);
}

TEST(Transitions, TheMusicOptionFlipsItsLabelOnTheSameItem) {
    Harness h(onFixtureData());
    ASSERT_TRUE(h.startUpToMenu());
    h.menuPresses({Pad::Down, Pad::Down, Pad::B});
    ASSERT_TRUE(h.runPasses(1));
    ASSERT_EQ(h.world().gameState, GameState::Options);

    h.menuPresses({Pad::B});
    ASSERT_TRUE(h.runPasses(1));
    EXPECT_EQ(readFixtureText(h.screen(), 106, 89, 1, 14), "TURN MUSIC OFF");
    EXPECT_EQ(readFixtureText(h.screen(), 106, 121, 0, 14), "TURN NOISE OFF");
    EXPECT_EQ(h.world().soundFlags.musicOn, 0);
    EXPECT_EQ(h.world().gameState, GameState::Options) << "the menu shows again";

    h.menuPresses({Pad::X});
    ASSERT_TRUE(h.runPasses(1));
    EXPECT_EQ(readFixtureText(h.screen(), 110, 89, 1, 13), "TURN MUSIC ON");
    EXPECT_EQ(h.world().gameState, GameState::MainMenu);

    // With the music off a new herd starts in silence.
    h.world().gameState = GameState::HerdMenu;
    h.menuPresses({Pad::B});
    ASSERT_TRUE(h.runPasses(1));
    EXPECT_EQ(h.world().gameState, GameState::Play);
    EXPECT_FALSE(Mix_Playing(6));
}

// The lines of a message screen on the panel, read at every poll; a change is recorded.
class PanelWatch {
  public:
    PanelWatch(Harness& h, int x, int top) : h_(h), x_(x), top_(top) {
        h.watchPolls([this] { look(); });
    }
    const std::vector<std::vector<std::string>>& screens() const { return screens_; }

  private:
    void look() {
        std::vector<std::string> lines;
        for (int y = top_; y <= top_ + 80; y += 20) {
            std::string line = readFixtureText(h_.screen(), x_, y, 5, 20);
            line.erase(line.find_last_not_of('_') + 1);
            if (!line.empty()) lines.push_back(line);
        }
        if (!lines.empty() && (screens_.empty() || screens_.back() != lines))
            screens_.push_back(lines);
    }
    Harness& h_;
    int x_, top_;
    std::vector<std::vector<std::string>> screens_;
};

TEST(Transitions, LastCowAndLastSaucerInOneFrameShowBothScreens) {
    Harness h(onFixtureData());
    startNewHerd(h);
    World& w = h.world();
    for (Cow& c : w.cows())
        c.state = CowState::RunOver;
    w.saucers[0].state = w.saucers[1].state = SaucerState::Down;
    PanelWatch watch(h, 58, 50);
    h.tap(Pad::A, h.now() + 700);
    h.tap(Pad::A, h.now() + 2000);
    ASSERT_TRUE(h.runPasses(1));

    using Lines = std::vector<std::string>;
    ASSERT_EQ(watch.screens().size(), 2u);
    EXPECT_EQ(watch.screens()[0], (Lines{"ALL HAT NO HORNS", "AINT RIDING THIS",
                                         "RANGE AND YOU DONE", "LOST YOUR HERD"}));
    EXPECT_EQ(watch.screens()[1], (Lines{"UP TO LEVEL 2", "BONUS FOR DEFENDER", "OF 0 HEAD X 10000",
                                         "4 SAUCER ASSAULT", "NEXT SO MOUNT UP"}));
    EXPECT_EQ(w.gameState, GameState::MainMenu);
    EXPECT_EQ(w.guy.level, 2);
    EXPECT_EQ(w.guy.score, 0u);
}

TEST(Transitions, EscapeFromTheMainMenuShowsTheFarewellAndLeaves) {
    Harness h(onFixtureData());
    ASSERT_TRUE(h.startUpToMenu());
    RecordingSound sound;
    h.world().sound = &sound;
    bool farewellShown = false;
    h.watchPolls([&] { farewellShown = farewellShown || h.pixel(160, 120) == 0x320000u; });
    h.menuPresses({Pad::X});
    h.tap(Pad::Start, h.now() + 1200);
    EXPECT_FALSE(h.runPasses(3));
    ASSERT_TRUE(h.ended());
    EXPECT_TRUE(h.reachedLauncher());
    EXPECT_TRUE(farewellShown);
    EXPECT_EQ(sound.log, "stop 6;stop 17;play 12/1;");
    EXPECT_TRUE(h.world().range.segments.empty()) << "the world tables are released";
    EXPECT_EQ(h.game().pictures.font.picture, nullptr) << "the font is released";
}

TEST(Transitions, AFarewellPictureThatCannotBeLoadedEndsWithStatus255) {
    Harness h(onFixtureData());
    ASSERT_TRUE(h.startUpToMenu());
    std::filesystem::remove(std::filesystem::path(h.dir()) / "bmp/adios.png");
    h.menuPresses({Pad::X});
    EXPECT_FALSE(h.runPasses(3));
    ASSERT_TRUE(h.ended());
    EXPECT_FALSE(h.reachedLauncher());
    EXPECT_EQ(h.exitStatus(), 255);
    EXPECT_NE(h.errors().find("Error loading bmp/adios.png: "), std::string::npos) << h.errors();
}

}  // namespace
