// Loading the sheet pictures: the sprite sheet gets its colour key.
#include "shell/sheet_pictures.h"

#include <SDL/SDL_image.h>

#include "platform/diag.h"
#include "platform/process.h"

namespace {

// A picture the game cannot do without: its loss ends the game with the file named.
SDL_Surface* loadPicture(const char* path) {
    SDL_Surface* picture = IMG_Load(path);
    if (picture == nullptr) {
        diag("Error loading %s: %s\n", path, SDL_GetError());
        endProcess(255);
    }
    return picture;
}

}  // namespace

void loadSheetPictures(Game& game) {
    game.sheet = loadPicture("bmp/truck.png");
    game.fog = loadPicture("bmp/fog.png");
    game.panel = loadPicture("bmp/door.png");
    game.ship = loadPicture("bmp/boss.png");
    SDL_SetColorKey(game.sheet, SDL_SRCCOLORKEY, SDL_MapRGB(game.sheet->format, 255, 85, 213));
}

void freeSheetPictures(Game& game) {
    for (SDL_Surface** picture : {&game.sheet, &game.fog, &game.panel, &game.ship}) {
        SDL_FreeSurface(*picture);
        *picture = nullptr;
    }
}
