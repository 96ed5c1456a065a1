// Translucent filled pies and ellipses of SDL_gfx, drawn from their rows of pixels found once
// at start-up. SDL_gfx works a pie out point by point as a polygon each time and blends every
// row through the surface's general format; the shape's rows do not depend on where it is
// drawn, so they are taken once from SDL_gfx itself (the shape drawn opaque on a blank surface)
// and blended by the loop of blend_line.h. Each prepared shape is checked against SDL_gfx's
// own translucent drawing; a shape that does not match is left to SDL_gfx.
#pragma once

#include <SDL/SDL.h>

// Prepares a pie of the given radius and angles, or an ellipse of the given radii, for
// surfaces of the screen's format (prepareLineBlend must have been made for it). Returns false
// when the shape stays with SDL_gfx.
bool preparePie(const SDL_Surface* screen, Sint16 radius, Sint16 start, Sint16 end);
bool prepareEllipse(const SDL_Surface* screen, Sint16 rx, Sint16 ry);

// Forgets every prepared shape.
void dropShapes();

// filledPieColor and filledEllipseColor (colour 0xRRGGBBAA), from the prepared rows when the
// shape was prepared and the surface has the screen's format.
void fillPie(SDL_Surface* surface, Sint16 x, Sint16 y, Sint16 radius, Sint16 start, Sint16 end,
             Uint32 colour);
void fillEllipse(SDL_Surface* surface, Sint16 x, Sint16 y, Sint16 rx, Sint16 ry, Uint32 colour);
