// The wait for a button press on the screens that hold a picture until the player goes on.
#pragma once

#include "rules/world.h"

// Blocks until the player presses a button (START, SELECT, L, R, A, B, X, Y or the stick click);
// the volume buttons change the volume and do not end the wait. It sleeps a few milliseconds
// between empty polls.
int waitButton(World& w);
