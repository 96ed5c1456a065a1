// The frame loop.
#include "shell/loop.h"

#include "platform/events.h"
#include "platform/input_map.h"
#include "shell/allocation_failure.h"
#include "shell/boss_states.h"
#include "shell/end_states.h"
#include "shell/menu_states.h"
#include "shell/play_state.h"
#include "shell/score_states.h"

namespace {

// Runs the game as a state machine: a pass reads the world's gameState, sets what the keys mean on
// that screen, then calls the function for that state. Those functions move to another screen by
// writing gameState, which the next pass picks up. The previous pass's state is remembered so that
// a main menu reached from play counts as a pause.
bool isPlayState(int16_t state) {
    return state == GameState::Play || state == GameState::BossArrival ||
           state == GameState::BossFight || state == GameState::BossDown;
}

// What the keys mean on the screen this pass shows. The main menu is the pause menu when play
// has just paused into it or a game is in progress (a score above 0).
InputScreen inputScreenFor(const Game& game, int16_t lastState) {
    switch (game.world.gameState) {
        case GameState::MainMenu:
            // The score alone would miss a pause at score 0: there a last state of Play still
            // gives the pause menu, while News gives the plain one.
            return game.world.guy.score != 0 || isPlayState(lastState) ? InputScreen::PauseMenu
                                                                       : InputScreen::Menu;
        case GameState::HerdMenu:
        case GameState::Options:
            return InputScreen::Menu;
        default:
            return InputScreen::Play;
    }
}

void runStatePass(Game& game) {
    static int16_t lastState = GameState::MainMenu;
    // The keys' meaning for the desktop's input, and the menus' help line that tells it.
    const InputScreen screen = inputScreenFor(game, lastState);
    setInputScreen(screen);
    const MenuHelp helpLine = menuHelpLine(screen);
    // Stored after the screen is chosen and before the pass runs, since the pass may change
    // gameState: when Play pauses to MainMenu, the next pass still finds Play here.
    lastState = game.world.gameState;
    switch (game.world.gameState) {
        case GameState::Quit:
            // Needs no break: quitPass ends in exitToLauncher, which does not return.
            quitPass(game);
        case GameState::Play:
            playPass(game);
            break;
        case GameState::BossArrival:
            arrivalPass(game);
            break;
        case GameState::BossFight:
            battlePass(game);
            break;
        case GameState::BossDown:
            defeatPass(game);
            break;
        case GameState::MainMenu:
            mainMenuPass(game, helpLine);
            break;
        case GameState::News:
            newsPass(game);
            break;
        case GameState::TopTenEntry:
            topTenEntryPass(game);
            break;
        case GameState::Options:
            optionsPass(game, helpLine);
            break;
        case GameState::HerdMenu:
            herdMenuPass(game, helpLine);
            break;
        case GameState::Abducted:
            abductedPass(game);
            break;
        case GameState::BossBeaten:
            bossBeatenPass(game);
            break;
        default:
            break;
    }
}

void (*gPassObserver)(const Game&) = nullptr;

}  // namespace

void runLoopPass(Game& game) {
    endingOnAllocationFailure([&] { runStatePass(game); });
}

void setPassObserver(void (*observer)(const Game& game)) {
    gPassObserver = observer;
}

void runLoop(Game& game) {
    for (;;) {
        runLoopPass(game);
        // Called only from this loop, so code that drives runLoopPass itself, as verifyKeptRun
        // does, does not reach the observer.
        if (gPassObserver) gPassObserver(game);
    }
}
