// Colour-keyed pictures copied onto surfaces of their own format as runs of opaque pixels,
// found once when the picture is prepared: a row of a blit is then a few memcpy calls instead
// of a key test per pixel. The pixels that land are exactly those of a colour-keyed blit.
#pragma once

#include <SDL/SDL.h>

// Finds the opaque runs of a colour-keyed picture of 3 bytes a pixel. Returns false (and
// prepares nothing) for any other picture. The picture's pixels must not change afterwards.
bool prepareKeyedRuns(const SDL_Surface* picture);

// Forgets the picture's runs. Call it before the picture is freed.
void dropKeyedRuns(const SDL_Surface* picture);

// Copies the opaque pixels of src onto the surface at dst, clipped as SDL_BlitSurface clips,
// and leaves in `landed` the part of the surface it covered. Returns false, having drawn
// nothing, when the picture has no runs or the surface has another pixel format; the caller
// then blits with SDL.
bool blitKeyedRuns(const SDL_Surface* picture, const SDL_Rect& src, SDL_Surface* surface,
                   const SDL_Rect& dst, SDL_Rect& landed);
