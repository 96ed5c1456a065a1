// Pictures with their own transparency (the fog band, the mother ship) blended onto the screen
// by a loop made for the screen's 24-bit format, which SDL only blends pixel by pixel through
// its general converter. The loop gives SDL's own result: it is checked against SDL's blit when
// the picture is prepared, and a picture whose check fails stays with SDL's blit.
#pragma once

#include <SDL/SDL.h>

// Prepares the picture for quick blending onto surfaces of the screen's format. Returns false
// (and prepares nothing) when the picture or the screen is of a kind the loop does not handle,
// or when the loop would not give SDL's pixels.
bool prepareAlphaPicture(const SDL_Surface* picture, const SDL_Surface* screen);

// Forgets the picture's prepared form. Call it before the picture is freed.
void dropAlphaPicture(const SDL_Surface* picture);

// Blends src of a prepared picture onto the surface at dst, clipped as SDL_BlitSurface clips,
// and leaves in `landed` the part of the surface it covered. Returns false, having drawn nothing,
// when the picture has no prepared form for this surface; the caller then blits with SDL.
bool blendAlphaPicture(const SDL_Surface* picture, const SDL_Rect& src, SDL_Surface* surface,
                       const SDL_Rect& dst, SDL_Rect& landed);
