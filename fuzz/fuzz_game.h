// The game a fuzz target draws with: opened once per fuzzing process on the generated game data
// (SAUCER_GAME_DIR), on SDL's dummy screen. The process then goes back to the directory it was
// started in, where libFuzzer keeps its corpus and writes what it finds.
#pragma once

#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstdlib>

#include "support/data_game.h"

inline Game& fuzzGame() {
    static Game* game = [] {
        char startedIn[PATH_MAX];
        if (getcwd(startedIn, sizeof startedIn) == nullptr) std::abort();
        auto* g = new Game;
        openGameOnData(*g, SAUCER_GAME_DIR, "fuzz");
        if (chdir(startedIn) != 0) std::abort();
        return g;
    }();
    return *game;
}
