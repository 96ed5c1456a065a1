// A saved game is raw bytes that anything may have written. Before the game goes on with one,
// every loaded value that picks a table entry or a picture, or that the rules and the drawing
// count on, is brought into the range the game itself keeps it in.
#pragma once

#include "rules/world.h"

// Clamps the Guy, the sound flags, the view, the mother ship and its hit points, the saucers in
// play and every cow of the herd into their ranges. A value the game itself can hold is left
// as it is, so a game the game saved comes back unchanged.
void keepLoadedGameInBounds(World& w);
