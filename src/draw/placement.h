// Where range things appear on the screen, and the small choices every sprite drawing shares.
#pragma once

#include <cstdint>

#include "rules/world.h"

// The screen offset of range x from Vport.x; a thing left of the view's start lies past the
// seam of the ring and is counted on from lastX.
int16_t screenX(const World& w, int16_t x);

// Whether the range span [left, right] is on screen, including the part of the view that
// continues from range x 0 once it reaches the seam.
bool inView(const World& w, int16_t left, int16_t right);

// inView for a thing centred on x, measured by the first frame of its current sprite.
bool spriteInView(const World& w, int16_t x, int16_t sprite);

// The slope under range x as seen by something facing left or right: rising and falling are
// exchanged for a thing facing left.
int16_t effectiveSlope(const World& w, int16_t x, bool facingLeft);

// The next animation frame: one on, back to 0 at the end of the sprite's frames.
int16_t nextFrame(const World& w, int16_t frame, int16_t sprite);
