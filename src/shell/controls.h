// The pad during play: every button event becomes a change of the Guy's command values.
#pragma once

#include <cstdint>

#include "rules/world.h"

// Empties the event queue into the command values; the window's loss of input focus pauses into
// the main menu as SELECT does. Returns 0 (a quit event is taken by the
// event poll itself as a request to leave the game).
int pollControls(World& w);

// The effect of one pad button press or release on the command values.
void applyPadButton(World& w, uint8_t button, bool pressed);
