// The scrolling range under the viewport and the fog band laid over the top of the screen.
#pragma once

#include <SDL/SDL.h>

#include "rules/world.h"

// Paints the range seen from Vport.x: per segment column the backdrop tiled above the ground,
// the fill tiled below it and the surface picture on it. Nothing is cleared first; the columns
// cover the screen. A segment wider than the screen draws nothing.
void drawRange(SDL_Surface* screen, SDL_Surface* sheet, const World& w);

// The part of the fog picture laid over the screen, at the screen's top left corner.
inline constexpr SDL_Rect FogBand{0, 0, 320, 60};

// Lays the top 320 x 60 of the fog picture over the screen as loaded, so its own transparency
// blends it over the scene. The sheet is not used.
void drawFog(SDL_Surface* screen, SDL_Surface* sheet, SDL_Surface* fog);
