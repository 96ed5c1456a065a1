// The fog over a view that stands still. In the mother ship's states the view does not move and
// nothing is drawn under the fog's band but the range, so the band is the same frame after
// frame; the fog is blended once and its result copied while the pixels under it are unchanged.
#pragma once

#include <SDL/SDL.h>

// Makes room for the band before and after the fog, for a screen of this size and format.
// Returns false when there is no room; drawFogOverStillView then always blends.
bool prepareFogMemo(const SDL_Surface* screen);

// drawFog, pixel for pixel: when the band under the fog holds exactly the bytes it held when the
// fog was last blended onto this screen's format and clip, the result of that blend is copied
// back; otherwise the fog is blended and the band before and after it kept.
void drawFogOverStillView(SDL_Surface* screen, SDL_Surface* sheet, SDL_Surface* fog);

// Forgets the band and frees its room.
void dropFogMemo();
