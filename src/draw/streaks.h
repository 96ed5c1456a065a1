// Forks in flight, drawn as two-row streaks that ramp from the thrower's end to the far end.
#pragma once

#include <SDL/SDL.h>

#include <cstdint>

#include "rules/world.h"

// Draws every fork in flight that reaches 32 pixels or more, cut at the screen edges. The
// sheet is not used.
void drawForks(SDL_Surface* screen, SDL_Surface* sheet, const World& w);

// One streak whose leftmost column is x, in eight equal segments blended from dull tan at the
// thrower's end to orange-red at the far end. dir 6: the thrower's end is on the left.
void drawStreak(SDL_Surface* screen, int16_t x, int16_t y, int16_t length, int16_t dir);
