// One segment's column of the range: the backdrop above the ground, the fill below it and the
// surface picture on it. The range view draws its columns with it, and so does the range strip.
#pragma once

#include <SDL/SDL.h>

#include "rules/world.h"

// One segment's column with its left edge at columnX, the first `off` pixels cut away.
void drawRangeColumn(SDL_Surface* screen, SDL_Surface* sheet, const World& w,
                     const RangeSegment& seg, int16_t columnX, int16_t off);
