// The one line of figures shown at the top right during a saucer wave.
#pragma once

#include <cstdint>

struct Game;

// Draws "cows left score" ("%2d %2d %8lu") at (240, 1) in the digits style into the frame being
// built; the caller presents it.
void drawScoreLine(Game& game, int16_t cows, int16_t left);
