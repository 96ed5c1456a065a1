// The end of a game: its pictures, then the score is offered to the top ten.
#include "shell/end_states.h"

#include "shell/game.h"
#include "shell/message_screens.h"

void abductedPass(Game& game) {
    showAbduction(game);
    game.herdCursor = 0;
    game.world.gameState = GameState::TopTenEntry;
}

void bossBeatenPass(Game& game) {
    showVictory(game);
    game.herdCursor = 0;
    game.world.gameState = GameState::TopTenEntry;
}
