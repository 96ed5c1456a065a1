// One frame of a saucer wave.
#pragma once

#include "shell/game.h"

void playPass(Game& game);

// The wave frame drawn back to front, up to the fork streaks (the score line comes after it).
void drawWaveFrame(Game& game);
