// The Guy's forks: a throw is decided at once along the fork's whole reach; the fork then only
// flies as a picture for a few frames.
#pragma once

#include <cstdint>

#include "rules/world.h"

// Throws a fork from the first free slot the way the Guy faces and scores its hit: a saucer
// on the wave levels, the mother ship on level 6 and above. Does nothing when every slot is
// busy. Sets the game state to BossDown when the mother ship's hit points run out.
void throwFork(World& w);

// Moves every flying fork one frame: a quarter of its remaining reach. A fork whose reach is
// down to 31 frees its slot.
void advanceForks(World& w);

// The distance along the ring of range x (0 to lastX) from one x to another, going left for
// dir 4 and right for any other dir.
int16_t wrapDistance(int16_t lastX, int16_t from, int16_t to, int16_t dir);
