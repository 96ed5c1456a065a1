// The frame loop.
#include "shell/loop.h"

#include "platform/clock.h"
#include "shell/exit_path.h"
#include "shell/pacing.h"
#include "shell/play_state.h"

void frameTail(Game& game) {
    SDL_Flip(game.screen);
    gameDelay(frameWait(game, 55));
}

void runLoopPass(Game& game) {
    switch (game.world.gameState) {
        case GameState::Quit:
            exitToLauncher();
        case GameState::Play:
            playPass(game);
            break;
        default:
            break;
    }
}

void runLoop(Game& game) {
    for (;;)
        runLoopPass(game);
}
