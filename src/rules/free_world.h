// Releasing the world's tables on the way out of the program.
#pragma once

#include "rules/world.h"

// Releases the range table, each sprite's frames, the sprite catalogue and the herd, in that
// order. The range header stays; the catalogue and the herd are left empty.
void freeWorld(World& w);
