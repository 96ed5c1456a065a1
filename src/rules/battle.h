// The mother-ship level: the ship's arrival, the battle on a fixed screen and its defeat.
#pragma once

#include "rules/world.h"

// One frame of the arrival: on the first frame the ship gets its 160 hit points at the top
// left; it sinks to depth step 5 and slides in until it touches the right edge. Sets the game
// state to BossFight on the 76th frame.
void updateArrival(World& w);

// One frame of the battle: the Guy in screen mode, the strike of a zap (stuns the Guy and heals
// the ship), the ship bobbing on the right edge and its ray grabbing the Guy, then the forks.
// Sets the game state to Abducted when the grab runs out.
void updateBattle(World& w);

// One frame of the defeat: the wreck drifts left and sinks, its shadow closes in and a piece
// rises from it. On the 31st frame pays 5,000,000 points and sets the game state to BossBeaten.
void updateDefeat(World& w);

// Starts a zap when one is due (Clock a multiple of ZapPeriod, the ship not wrecked): the next
// period, one to three strike points under the ship and the bolt shape (zapOrigin and zapBends),
// all drawn from the generator in the one order a replay depends on. Returns whether it did.
// The ship's drawing calls this every time it draws the ship.
bool startZap(World& w);
