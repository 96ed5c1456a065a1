// Frame pacing and the wait for a button press.
#pragma once

#include <cstdint>

#include "shell/game.h"

// How long to sleep for a frame of the given period. Every other call finds its deadline passed,
// sets a new one and does not sleep, so two frames take one period plus one frame's work.
uint32_t frameWait(Game& game, uint32_t period);

// Blocks until the player presses a button (START, SELECT, L, R, A, B, X, Y or the stick click);
// the volume buttons change the volume and do not end the wait. It sleeps a few milliseconds
// between empty polls.
int waitButton(Game& game);
