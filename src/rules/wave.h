// One frame of a saucer wave: the Guy, the herd, the saucers and their rays, the forks.
#pragma once

#include "rules/world.h"

// Moves the Guy and the view, walks every cow (run over by the truck, blocked by it, caught
// by a ray), lets the rays catch the Guy, flies every saucer and moves the forks. Sets the game
// state to Abducted when a grab runs out. Works with no herd at all.
void updateWave(World& w);

// Every grazing cow and hunting saucer picks a new course on the next frame.
void scatter(World& w);
