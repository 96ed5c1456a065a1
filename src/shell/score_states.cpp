// The news and top-ten entry states of the frame loop.
#include "shell/score_states.h"

#include "front/news.h"
#include "front/topten_screens.h"
#include "platform/events.h"
#include "shell/game.h"
#include "shell/message_screens.h"

void newsPass(Game& game) {
    showNews(game.pictures, game.scores.topTen, game.world);
    game.world.gameState = GameState::MainMenu;
}

void topTenEntryPass(Game& game) {
    World& w = game.world;
    setCandidateScore(game.scores, w);
    if (runTopTenEntry(game.pictures, game.scores, w) == 1) {
        // The presses that spelt the name must not reach the main menu.
        drainEvents();
    } else {
        showTopTenMiss(game);
    }
    w.guy.score = 0;
    w.gameState = GameState::MainMenu;
}
