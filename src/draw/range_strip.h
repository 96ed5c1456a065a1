// The range drawn once at start-up as one wide picture, every segment column side by side, so
// that a frame copies 240 screen-wide rows instead of drawing five to seven columns of tiles.
#pragma once

#include <SDL/SDL.h>

#include "rules/world.h"

// Draws every segment column (and the first few again past the last, for the seam) onto a
// picture in the screen's format, with the very blits a frame would use. The picture is kept
// only when each column stays within its own width and covers every one of its pixels (drawn
// over black and over white, the two come out the same), so that the screen shows exactly the
// picture's pixels. Returns whether it was kept.
bool prepareRangeStrip(const SDL_Surface* screen, SDL_Surface* sheet, const World& w);

// Copies the part of the prepared picture the view shows onto the screen. Returns false,
// having drawn nothing, when there is no picture for this sheet, screen and range or the view
// is not a plain one (the caller then draws column by column).
bool copyRangeStrip(SDL_Surface* screen, const SDL_Surface* sheet, const World& w);

// Frees the prepared picture, if there is one.
void dropRangeStrip();
