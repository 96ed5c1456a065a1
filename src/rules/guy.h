// The Guy's truck: its speed ramp, its move by the steering bits, and the view that follows it.
#pragma once

#include <cstdint>

#include "rules/world.h"

// Range: the saucer waves, x wraps round the ring and the view scrolls after the Guy.
// Screen: the mother-ship level, x is a screen column held between 16 and 304.
enum class GuyMode { Range, Screen };

// One frame of the speed ramp: grows by step while a direction is held (until it is past 15),
// otherwise slows by 1 down to a stop. The frame loop uses step 3 in Play and 2 in BossFight.
void rampGuySpeed(World& w, uint16_t step);

// One frame of the Guy: counts a grab or a stun down (spinning on the spot), or moves him by
// guySpeed + guyBoost along each steered axis and keeps him between the floor and the ground.
// Sets the game state to Abducted when a grab runs out.
void stepGuy(World& w, GuyMode mode);

// Scrolls the view so that the Guy at newX stays 100 pixels away from either screen edge.
void followGuy(World& w, int16_t newX);
