/*
 * Brings a Game to the point where it can be drawn, in one call. The dummy drivers are chosen
 * before SDL starts, and the screen exists before the pictures load. The herd comes last, after
 * the set-up of the world. A failed step exits the process, so a return means success.
 */
#include "support/data_game.h"

#include <SDL/SDL.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "draw/text.h"
#include "files/range_file.h"
#include "files/sprite_file.h"
#include "rules/random.h"
#include "rules/setup.h"
#include "shell/sheet_pictures.h"

namespace {

[[noreturn]] void fail(const char* who, const char* what) {
    std::fprintf(stderr, "%s: %s: %s\n", who, what, SDL_GetError());
    std::exit(1);
}

}  // namespace

void openGameOnData(Game& game, const char* gameDir, const char* who) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    if (chdir(gameDir) != 0) {
        std::fprintf(stderr, "%s: cannot enter %s\n", who, gameDir);
        std::exit(1);
    }
    setCurrentGame(&game);
    seedRandom(1);
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_AUDIO) == -1) fail(who, "SDL_Init");
    game.pictures.screen = SDL_SetVideoMode(320, 240, 24, 0);
    if (game.pictures.screen == nullptr) fail(who, "SDL_SetVideoMode");
    World& w = game.world;
    // Here true means failure, the reverse of makeHerd below.
    if (loadRange(w.range) || loadSprites(w.sprites)) fail(who, "loading the record files");
    loadFont(game.pictures.font);
    loadSheetPictures(game.pictures, w);
    startUpSetup(w);
    if (!makeHerd(w, NewHerdSize)) fail(who, "makeHerd");
}
