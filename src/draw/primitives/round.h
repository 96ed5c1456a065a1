// Filled circles, ellipses and pie slices, laid row by row; a row is drawn once even where the
// shape's outline meets itself, so translucent shapes blend evenly.
#pragma once

#include <SDL/SDL.h>

namespace prim {

void filledCircle(SDL_Surface* s, Sint16 x, Sint16 y, Sint16 radius, Uint32 colour);
void filledEllipse(SDL_Surface* s, Sint16 x, Sint16 y, Sint16 rx, Sint16 ry, Uint32 colour);
// The slice of the circle from angle `start` to `end` in degrees, clockwise on the screen from
// the positive x axis.
void filledPie(SDL_Surface* s, Sint16 x, Sint16 y, Sint16 radius, Sint16 start, Sint16 end,
               Uint32 colour);

}  // namespace prim
