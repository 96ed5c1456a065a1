// Starting a game on the harness without going through the menus.
#pragma once

#include "rules/setup.h"
#include "support/harness.h"

// Starts the harness's game up and begins a new herd, as "GET A NEW HERD" does.
inline bool startNewHerd(Harness& h) {
    if (!h.startUpToMenu()) return false;
    if (!startNewGame(h.world())) return false;
    h.world().gameState = GameState::Play;
    return true;
}
