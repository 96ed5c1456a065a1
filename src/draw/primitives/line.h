// Straight lines between two points: cut to the clip rectangle first, then stepped one pixel
// along the longer axis at a time.
#pragma once

#include <SDL/SDL.h>

namespace prim {

void line(SDL_Surface* s, Sint16 x1, Sint16 y1, Sint16 x2, Sint16 y2, Uint32 colour);

}  // namespace prim
