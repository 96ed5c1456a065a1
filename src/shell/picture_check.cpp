// The later pictures' check at the start, and a finished game's score kept when one fails.
#include "shell/picture_check.h"

#include <SDL/SDL.h>

#include "draw/picture_file.h"
#include "front/news.h"
#include "front/topten_screens.h"
#include "platform/diag.h"
#include "platform/wording.h"
#include "shell/game.h"
#include "shell/message_screens.h"

namespace {

// The start shows the others (the title pictures) or keeps them loaded (the font, the sheet,
// the fog, the panel and the mother ship).
constexpr const char* kLaterPictures[] = {
    AbductedPicturePath, DumpedPicturePath,    VictoryPicturePath, FarewellPicturePath,
    HelpPicturePath,     NameEntryPicturePath, TopTenFramePath,
};
// Beside them, unless the data names only the pad: the pad's help page and name entry.
constexpr const char* kPadPictures[] = {PadHelpPicturePath, PadNameEntryPicturePath};

// A picture that cannot be loaded now is named; the game ends only when it is to be shown.
void checkPicture(const char* path) {
    SDL_Surface* picture = loadPicture(path);
    if (picture == nullptr) {
        diag("Warning: %s cannot be loaded (%s); the game ends when it is to be shown\n", path,
             SDL_GetError());
    }
    SDL_FreeSurface(picture);
}

// The states from a game's end to its name entry: the score is the finished game's.
bool finishedGameWaits(int16_t state) {
    return state == GameState::Abducted || state == GameState::BossBeaten ||
           state == GameState::TopTenEntry;
}

}  // namespace

void checkLaterPictures() {
    for (const char* path : kLaterPictures)
        checkPicture(path);
    if (wordingRule() == WordingRule::Pad) return;
    for (const char* path : kPadPictures)
        checkPicture(path);
}

void enterScoreOnBrokenPicture() {
    Game& game = currentGame();
    const World& w = game.world;
    if (!finishedGameWaits(w.gameState)) return;
    if (enterScoreUnasked(game.pictures, game.scores, w)) {
        diag("The finished game's score %lu is entered in the top ten before the game ends\n",
             static_cast<unsigned long>(w.guy.score));
    }
}
