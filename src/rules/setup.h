// Setting the world up: herds, the saucers of a wave, the fork table, and the resets made at
// start-up, at a new game, at the end of a wave and before the mother ship arrives.
#pragma once

#include <cstdint>

#include "rules/world.h"

// Every fork slot free, back at the origin with a full reach.
void resetForks(World& w);

// Gives all SaucerCount slots a fresh position at the top; the first n hunt, the rest idle.
void placeSaucers(World& w, int16_t n);

// Replaces the herd with n new grazing cows (n + 1 zero-filled records, the last never used).
// Returns false when the table cannot be had; the caller then leaves the game.
bool makeHerd(World& w, int16_t n);

// The world reset for a new game: level 1, a new herd of 13 and a wave of 2 saucers. Forks still
// flying are left to finish. Returns false when the herd cannot be made.
bool startNewGame(World& w);

// A saucer wave is over: pays the bonus for every grazing cow, raises the level and sets up the
// next wave, or the mother ship after the fifth.
void finishWave(World& w);

// Clears the field for the mother ship: fixed view, the Guy at the left, the battle values reset.
void setUpMotherShip(World& w);

// The set-up made once at program start, before the title pictures: all ten saucers hunting,
// empty forks and the Guy in the middle of the first screen.
void startUpSetup(World& w);
