// The one game of the process.
#include "shell/game.h"

namespace {
Game* gGame = nullptr;
}

Game& currentGame() {
    return *gGame;
}

void setCurrentGame(Game* game) {
    gGame = game;
}
