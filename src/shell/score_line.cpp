// The score line: grazing cows, saucers still up and the score.
#include "shell/score_line.h"

#include <cstdio>

#include "draw/text.h"
#include "shell/game.h"

void drawScoreLine(Game& game, int16_t cows, int16_t left) {
    char line[32];
    std::snprintf(line, sizeof line, "%2d %2d %8lu", cows, left,
                  static_cast<unsigned long>(game.world.guy.score));
    drawText(game.pictures.font, game.pictures.screen, 240, 1, line, -1, Style::Digits);
}
