// SIGTERM, SIGINT and the window's close button at every screen the game shows: each takes the
// one exit path, the signals with their two lines and within 100 ms, the close button quietly.
#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <string>

#include "draw/pictures.h"
#include "rules/battle.h"
#include "rules/setup.h"
#include "shell/message_screens.h"
#include "support/harness.h"
#include "support/new_game.h"

namespace {

// How a case reaches its screen and runs it: `enter` brings the game to the moment before the
// screen (it may script presses first), `run` shows the screen until the game ends. The ending
// event is scheduled `after` milliseconds after `enter` returns.
struct Screen {
    const char* name;
    std::function<bool(Harness&)> enter;
    std::function<void(Harness&)> run;
    uint32_t after;
};

bool noSetUp(Harness&) {
    return true;
}

// The loop itself, pass after pass, until the game ends.
void loopOn(Harness& h) {
    h.runPasses(400);
}

// Start-up itself, for the two title pictures.
void startUpOnly(Harness& h) {
    h.startUp();
}

std::function<bool(Harness&)> inState(int16_t state) {
    return [state](Harness& h) {
        if (!h.startUpToMenu()) return false;
        h.world().gameState = state;
        return true;
    };
}

bool inAWave(Harness& h) {
    return startNewHerd(h);
}

bool inTheBattle(Harness& h) {
    if (!startNewHerd(h)) return false;
    World& w = h.world();
    w.guy.level = 6;
    setUpMotherShip(w);
    w.gameState = GameState::BossArrival;
    return h.runUntil([&] { return w.gameState == GameState::BossFight; }, 60000) && h.runPasses(5);
}

std::function<void(Harness&)> calling(std::function<void(Game&)> screen) {
    return [screen](Harness& h) { h.call([&] { screen(h.game()); }, 60000); };
}

const Screen kScreens[] = {
    {"brand picture", noSetUp, startUpOnly, 300},
    {"brand picture, polling", noSetUp, startUpOnly, 900},
    {"title picture",
     [](Harness& h) {
         h.tap(Pad::Start, 700);
         return true;
     },
     startUpOnly, 2000},
    {"main menu", inState(GameState::MainMenu), loopOn, 250},
    {"option menu", inState(GameState::Options), loopOn, 400},
    {"herd menu", inState(GameState::HerdMenu), loopOn, 100},
    {"a wave", inAWave, loopOn, 500},
    {"the lost-herd screen", inAWave, calling(showLostHerd), 900},
    {"the wave-end screen", inAWave, calling([](Game& g) { showWaveEnd(g, 7); }), 300},
    {"the middle of the fade to black", inState(GameState::Abducted), loopOn, 1200},
    {"the abduction picture", inState(GameState::Abducted), loopOn, 5000},
    {"the middle of the fade to white", inState(GameState::BossBeaten), loopOn, 2500},
    {"the victory picture", inState(GameState::BossBeaten), loopOn, 7500},
    {"the mother ship's arrival", inAWave,
     [](Harness& h) {
         h.world().guy.level = 6;
         setUpMotherShip(h.world());
         h.world().gameState = GameState::BossArrival;
         loopOn(h);
     },
     300},
    {"the battle", inTheBattle, loopOn, 700},
    {"the farewell picture", inState(GameState::Quit), loopOn, 800},
};

// What the run wrote to standard error after `before`, less start-up's note that there is no pad
// (the title-picture cases start up during the run).
std::string writtenSince(const Harness& h, const std::string& before) {
    std::string after = h.errors().substr(before.size());
    const size_t pad = after.find("Err joystick: ");
    if (pad != std::string::npos) after.erase(pad, after.find('\n', pad) + 1 - pad);
    return after;
}

// The exit path released everything the game holds before SDL shut down.
void expectReleased(Harness& h) {
    EXPECT_TRUE(h.world().range.segments.empty()) << "the world tables are released";
    const Game& game = h.game();
    EXPECT_EQ(game.pictures.font.picture, nullptr) << "the font is released";
    for (const SDL_Surface* picture :
         {game.pictures.sheet, game.pictures.fog, game.pictures.panel, game.pictures.ship})
        EXPECT_EQ(picture, nullptr) << "the sheet pictures are released";
}

std::string expectedLines(int sig) {
    return "caught signal " + std::to_string(sig) + "\nYeehaw, we've been bucked o39ff\n";
}

TEST(LeavingAnyScreen, ASignalPrintsTwoLinesAndLeavesWithin100Ms) {
    for (const Screen& screen : kScreens) {
        for (int sig : {SIGTERM, SIGINT}) {
            SCOPED_TRACE(std::string(screen.name) + ", signal " + std::to_string(sig));
            Harness h(onFixtureData());
            ASSERT_TRUE(screen.enter(h)) << h.errors();
            const std::string before = h.errors();
            h.raiseAt(sig, h.now() + screen.after);
            screen.run(h);
            ASSERT_TRUE(h.ended());
            EXPECT_TRUE(h.reachedLauncher());
            EXPECT_LE(h.endedAt() - h.signalRaisedAt(), 100u);
            EXPECT_EQ(writtenSince(h, before), expectedLines(sig));
            expectReleased(h);
        }
    }
}

TEST(LeavingAnyScreen, ClosingTheWindowLeavesQuietlyThroughTheLauncher) {
    for (const Screen& screen : kScreens) {
        SCOPED_TRACE(screen.name);
        Harness h(onFixtureData());
        ASSERT_TRUE(screen.enter(h)) << h.errors();
        const std::string before = h.errors();
        const uint32_t closedAt = h.now() + screen.after;
        h.quitEvent(closedAt);
        screen.run(h);
        ASSERT_TRUE(h.ended());
        EXPECT_TRUE(h.reachedLauncher());
        EXPECT_EQ(writtenSince(h, before), "");
        expectReleased(h);
        // A screen that polls takes the close at once; a fade, which does not poll, sees it
        // when its last step is on.
        constexpr uint32_t kLongestFade = WhiteFadeAlphas.size() * 83;
        EXPECT_LE(h.endedAt() - closedAt, kLongestFade + 100);
    }
}

}  // namespace
