// Start-up: signals, SDL, the screen and pad, every subsystem's data, the title pictures.
#pragma once

#include "shell/game.h"

struct StartOptions {
    bool fixedSeed = false;  // replays and tests seed the generator themselves
    unsigned seed = 0;
};

// Runs start-up on the given game, up to the moment the frame loop begins.
void startUp(Game& game, const StartOptions& options);
