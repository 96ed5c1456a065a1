// The SDL_gfx calls the drawing makes. The desktop links Debian's SDL_gfx; the browser build has
// none, and there the same calls draw with the game's own primitives, which give the same pixels.
#pragma once

#include <SDL/SDL.h>

#ifdef SAUCER_WEB

#include "draw/primitives/line.h"
#include "draw/primitives/round.h"
#include "draw/primitives/straight.h"

// Gives the browser build global functions with SDL_gfx's names and parameters, so drawing code
// compiles unchanged on both platforms. Each one hands its arguments to a prim function; those
// taking separate channels pack them with prim::rgba first. They return 0, SDL_gfx's success
// value, whatever happens, so a caller learns nothing from the result here.
inline int hlineRGBA(SDL_Surface* s, Sint16 x1, Sint16 x2, Sint16 y, Uint8 r, Uint8 g, Uint8 b,
                     Uint8 a) {
    prim::hline(s, x1, x2, y, prim::rgba(r, g, b, a));
    return 0;
}

// The colour is packed as in SDL_gfx, red in the top byte and alpha in the lowest: 0x5BD75560 has
// alpha 0x60, or 96 of 255.
inline int boxColor(SDL_Surface* s, Sint16 x1, Sint16 y1, Sint16 x2, Sint16 y2, Uint32 colour) {
    prim::box(s, x1, y1, x2, y2, colour);
    return 0;
}

inline int boxRGBA(SDL_Surface* s, Sint16 x1, Sint16 y1, Sint16 x2, Sint16 y2, Uint8 r, Uint8 g,
                   Uint8 b, Uint8 a) {
    prim::box(s, x1, y1, x2, y2, prim::rgba(r, g, b, a));
    return 0;
}

inline int lineColor(SDL_Surface* s, Sint16 x1, Sint16 y1, Sint16 x2, Sint16 y2, Uint32 colour) {
    prim::line(s, x1, y1, x2, y2, colour);
    return 0;
}

inline int filledCircleColor(SDL_Surface* s, Sint16 x, Sint16 y, Sint16 radius, Uint32 colour) {
    prim::filledCircle(s, x, y, radius, colour);
    return 0;
}

inline int filledCircleRGBA(SDL_Surface* s, Sint16 x, Sint16 y, Sint16 radius, Uint8 r, Uint8 g,
                            Uint8 b, Uint8 a) {
    prim::filledCircle(s, x, y, radius, prim::rgba(r, g, b, a));
    return 0;
}

inline int filledEllipseColor(SDL_Surface* s, Sint16 x, Sint16 y, Sint16 rx, Sint16 ry,
                              Uint32 colour) {
    prim::filledEllipse(s, x, y, rx, ry, colour);
    return 0;
}

// Start and end are in degrees, with 90 pointing down the screen.
inline int filledPieColor(SDL_Surface* s, Sint16 x, Sint16 y, Sint16 radius, Sint16 start,
                          Sint16 end, Uint32 colour) {
    prim::filledPie(s, x, y, radius, start, end, colour);
    return 0;
}

#else

#include <SDL/SDL_gfxPrimitives.h>

#endif
