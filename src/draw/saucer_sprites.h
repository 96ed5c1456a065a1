// Saucers in flight with their shadows and beams, falling saucers, and the wrecks on the ground.
#pragma once

#include <SDL/SDL.h>

#include "rules/world.h"

// Downed saucers: the top half of the hit saucer over the bottom half of its shadow. Writes
// their sprite.
void drawWrecks(SDL_Surface* screen, SDL_Surface* sheet, World& w);

// Hunting, beaming and falling saucers. Writes their sprite and frame. The fog is not used.
void drawSaucers(SDL_Surface* screen, SDL_Surface* sheet, SDL_Surface* fog, World& w);

// Prepares the beams of the saucers of every depth lane for quick drawing on the screen's format
// (shape_spans.h); start-up calls it once the sprites are loaded. Returns whether every beam was
// prepared (the others are left to SDL_gfx).
bool prepareBeams(const SDL_Surface* screen, const World& w);
