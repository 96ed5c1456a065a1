// Points, horizontal and vertical lines and filled boxes, clipped to the surface's clip
// rectangle; colours are 0xRRGGBBAA, and both ends of every line are drawn.
#pragma once

#include <SDL/SDL.h>

namespace prim {

void pixel(SDL_Surface* s, Sint16 x, Sint16 y, Uint32 colour);
void hline(SDL_Surface* s, Sint16 x1, Sint16 x2, Sint16 y, Uint32 colour);
void vline(SDL_Surface* s, Sint16 x, Sint16 y1, Sint16 y2, Uint32 colour);
void box(SDL_Surface* s, Sint16 x1, Sint16 y1, Sint16 x2, Sint16 y2, Uint32 colour);

// The colour word of separate channels.
constexpr Uint32 rgba(Uint8 r, Uint8 g, Uint8 b, Uint8 a) {
    return Uint32{r} << 24 | Uint32{g} << 16 | Uint32{b} << 8 | a;
}

}  // namespace prim
