// The frame loop: one pass per frame in the play states, one blocking screen otherwise.
#pragma once

#include "shell/game.h"

// Runs one pass of the loop for the current game state.
void runLoopPass(Game& game);

// Runs the loop for good; the game leaves it only through the exit path.
[[noreturn]] void runLoop(Game& game);

// Called after every pass of runLoop (the browser build reports the world's digests with it).
void setPassObserver(void (*observer)(const Game& game));
