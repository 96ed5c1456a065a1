// Translucent horizontal lines as SDL_gfx's hlineRGBA draws them, by a loop made for 24-bit
// surfaces: SDL_gfx converts every pixel through the surface's general format. The loop is
// checked against hlineRGBA when it is prepared; on any other surface, or if the check fails,
// hlineRGBA itself draws.
#pragma once

#include <SDL/SDL.h>

// Prepares the loop for surfaces of the screen's format. Returns false when it will not be used.
bool prepareLineBlend(const SDL_Surface* screen);

// hlineRGBA (surface, x1, x2, y, r, g, b, a): both end columns included, clipped to the
// surface's clip rectangle.
void blendHLine(SDL_Surface* surface, Sint16 x1, Sint16 x2, Sint16 y, Uint8 r, Uint8 g, Uint8 b,
                Uint8 a);

// boxColor (surface, x1, y1, x2, y2, 0xRRGGBBAA): a translucent box is blended row by row by the
// same loop when boxRGBA was found at start-up to give the same pixels; every other box is
// drawn by SDL_gfx.
void blendBox(SDL_Surface* surface, Sint16 x1, Sint16 y1, Sint16 x2, Sint16 y2, Uint32 colour);
