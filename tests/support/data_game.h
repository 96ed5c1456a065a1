// The game opened on a generated game directory without the shell: the range, the sprites, the
// font and the sheet pictures loaded as start-up loads them, on a real 320 x 240 24-bit screen
// of SDL's dummy video driver, and a new herd. The benchmarks and the fuzz targets draw on it.
#pragma once

#include "shell/game.h"

// Enters `gameDir` and opens the game there; any failure ends the process with one line that
// starts with `who`.
void openGameOnData(Game& game, const char* gameDir, const char* who);
