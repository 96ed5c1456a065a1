// The frame loop.
#include "shell/loop.h"

#include "platform/clock.h"
#include "shell/boss_states.h"
#include "shell/end_states.h"
#include "shell/menu_states.h"
#include "shell/pacing.h"
#include "shell/play_state.h"
#include "shell/score_states.h"

void frameTail(Game& game) {
    SDL_Flip(game.screen);
    gameDelay(frameWait(game, 55));
}

void runLoopPass(Game& game) {
    switch (game.world.gameState) {
        case GameState::Quit:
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
            mainMenuPass(game);
            break;
        case GameState::News:
            newsPass(game);
            break;
        case GameState::TopTenEntry:
            topTenEntryPass(game);
            break;
        case GameState::Options:
            optionsPass(game);
            break;
        case GameState::HerdMenu:
            herdMenuPass(game);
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

namespace {
void (*gPassObserver)(const Game&) = nullptr;
}  // namespace

void setPassObserver(void (*observer)(const Game& game)) {
    gPassObserver = observer;
}

void runLoop(Game& game) {
    for (;;) {
        runLoopPass(game);
        if (gPassObserver) gPassObserver(game);
    }
}
