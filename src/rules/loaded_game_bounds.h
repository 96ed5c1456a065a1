// A saved game is raw bytes that anything may have written. The game goes on with the values it
// loads as they are, whatever they mean for play; only a field that picks a picture or a table
// entry, holding a value the game itself never writes there, is brought back into the range the
// game keeps it in, so that every lookup stays inside its table.
#pragma once

#include <cstddef>

#include "rules/world.h"

// Brings into range the picture-picking fields that the first `bytesLoaded` bytes of a saved
// game reached: the depth lanes of the Guy, the saucers in play and the cows (z), the mother
// ship's depth step, every picture number (sprite) and the animation frames. A value the game
// can write is kept, and a field the bytes did not reach is left as it was.
void keepLoadedGameInBounds(World& w, std::size_t bytesLoaded);
