// The picture the window shows while the game is held: the game's last picture darkened, under
// a pause sign of two bars. The window draws it by itself; the game's own screen stays as it is.
#pragma once

#include <SDL/SDL.h>

// Draws into `out` (the size and format of `screen`, 24 bits a pixel) from `screen`.
void drawHeldPicture(SDL_Surface* screen, SDL_Surface* out);
