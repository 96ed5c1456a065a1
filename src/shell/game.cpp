// The one game of the process, and what its way out releases.
#include "shell/game.h"

#include "draw/pictures.h"
#include "platform/clock.h"
#include "platform/diag.h"
#include "platform/exit_path.h"
#include "rules/free_world.h"
#include "shell/sheet_pictures.h"

namespace {
Game* gGame = nullptr;

// The exit path's release, in this order: the scores still kept for the top ten (written now if
// the table is free), the font, the sound, the world's tables, the pictures.
void releaseGame() {
    Game& game = *gGame;
    for (const std::string& line : writeKeptScores(game.scores.topTen))
        diag("%s\n", line.c_str());
    freeFont(game.pictures.font);
    game.sound.closeSound();
    freeWorld(game.world);
    freeSheetPictures(game.pictures);
}

// While the game waits, its sound device may rest.
void restSound(uint32_t now) {
    gGame->sound.restWhenQuiet(now);
}
}  // namespace

Game& currentGame() {
    return *gGame;
}

void setCurrentGame(Game* game) {
    gGame = game;
    setExitRelease(game != nullptr ? releaseGame : nullptr);
    setIdleAction(game != nullptr ? restSound : nullptr);
    // Start-up gives a broken picture its action on the game; with the game gone it has none.
    if (game == nullptr) setBrokenPictureAction(nullptr);
}
