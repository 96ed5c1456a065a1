// The pad during play: every button event becomes a change of the Guy's command values.
#pragma once

#include <cstdint>

#include "rules/world.h"

// Empties the event queue into the command values; the window's loss of input focus pauses into
// the main menu as SELECT does (the handheld ignores it). Returns 0, or 1 when it stopped at a
// quit event, which it uses up and which leaves any later events for the next frame (on the
// desktop a window close never gets here: the event poll leaves the game at once).
int pollControls(World& w);

// The effect of one pad button press or release on the command values.
void applyPadButton(World& w, uint8_t button, bool pressed);
