// Loading the sheet pictures: the sprite sheet gets its colour key.
#include "shell/sheet_pictures.h"
#include "draw/picture_file.h"

#include "draw/alpha_pictures.h"
#include "draw/blend_line.h"
#include "draw/fog_memo.h"
#include "draw/keyed_runs.h"
#include "draw/mother_ship.h"
#include "draw/range_strip.h"
#include "draw/saucer_sprites.h"
#include "draw/shape_spans.h"
#include "draw/sheet_forms.h"
#include "platform/diag.h"
#include "platform/process.h"

namespace {

// A picture the game cannot do without: its loss ends the game with the file named.
SDL_Surface* loadNeededPicture(const char* path) {
    SDL_Surface* picture = loadPicture(path);
    if (picture == nullptr) {
        diag("Error loading %s: %s\n", path, SDL_GetError());
        endProcess(255);
    }
    return picture;
}

}  // namespace

void loadSheetPictures(Game& game) {
    // The sheet in the screen's format, and mirrored, so that a sprite is copied run by run.
    game.sheet = prepareSheet(loadNeededPicture("bmp/truck.png"), game.screen, 255, 85, 213);
    prepareKeyedRuns(game.sheet);
    if (addMirroredCopy(game.sheet)) prepareKeyedRuns(mirroredCopyOf(game.sheet));
    game.fog = loadNeededPicture("bmp/fog.png");
    game.panel = loadNeededPicture("bmp/door.png");
    game.ship = loadNeededPicture("bmp/boss.png");
    // The pictures with their own transparency and the fork streaks blend by loops made for the
    // screen's format, which give SDL's and SDL_gfx's pixels.
    prepareAlphaPicture(game.fog, game.screen);
    prepareAlphaPicture(game.ship, game.screen);
    prepareLineBlend(game.screen);
    prepareBeams(game.screen, game.world);
    prepareShipShapes(game.screen, game.world);
    // The range's columns drawn once, side by side, from the sheet as the frames draw them.
    prepareRangeStrip(game.screen, game.sheet, game.world);
    prepareFogMemo(game.screen);
}

void freeSheetPictures(Game& game) {
    dropFogMemo();
    dropRangeStrip();
    dropKeyedRuns(mirroredCopyOf(game.sheet));
    dropMirroredCopy(game.sheet);
    dropKeyedRuns(game.sheet);
    dropAlphaPicture(game.fog);
    dropAlphaPicture(game.ship);
    dropShapes();
    for (SDL_Surface** picture : {&game.sheet, &game.fog, &game.panel, &game.ship}) {
        SDL_FreeSurface(*picture);
        *picture = nullptr;
    }
}
