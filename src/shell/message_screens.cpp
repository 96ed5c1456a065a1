// The message screens: their texts, places, sounds and order of steps.
#include "shell/message_screens.h"

#include <cstdio>

#include "draw/pictures.h"
#include "draw/range_view.h"
#include "draw/text.h"
#include "front/wait_button.h"
#include "platform/window.h"
#include "rules/sound_port.h"
#include "shell/game.h"

namespace {

// Lines of one screen stand in a column, 20 rows apart.
constexpr int16_t kLineStep = 20;
constexpr int16_t kPanelTextX = 58;
constexpr int16_t kPanelTextTop = 50;

// Room for the longest line, "FINAL SCORE" with a ten-digit score.
using LineBuffer = char[32];

void drawLine(Game& game, int16_t x, int16_t y, const char* text) {
    drawText(game.pictures.font, game.pictures.screen, x, y, text, -1, Style::Message);
}

// Draws the lines one under the other from (x, top).
void drawColumn(Game& game, int16_t x, int16_t top, std::initializer_list<const char*> lines) {
    int16_t y = top;
    for (const char* line : lines) {
        drawLine(game, x, y, line);
        y = static_cast<int16_t>(y + kLineStep);
    }
}

// The end of every text screen: the click, the finished screen, the wait.
void closeTextScreen(Game& game) {
    playSound(game.world, Sound::Click, 0);
    presentScreen(game.pictures.screen);
    waitButton(game.world);
}

}  // namespace

void showLostHerd(Game& game) {
    drawPanel(game.pictures);
    drawPrompt(game.pictures);
    drawColumn(game, kPanelTextX, kPanelTextTop,
               {"ALL HAT NO HORNS", "AINT RIDING THIS", "RANGE AND YOU DONE", "LOST YOUR HERD"});
    closeTextScreen(game);
}

void showWaveEnd(Game& game, int16_t cows) {
    const int16_t level = game.world.guy.level;
    drawPanel(game.pictures);
    drawPrompt(game.pictures);
    // Past the mother ship's level there is nothing to announce: the panel and the prompt only.
    if (level <= 6) {
        LineBuffer upTo, bonus, next;
        std::snprintf(upTo, sizeof upTo, "UP TO LEVEL %d", level);
        // The bonus per cow just paid: 10000 for each level finished before this one.
        std::snprintf(bonus, sizeof bonus, "OF %d HEAD X %d", cows, 10000 * level - 10000);
        if (level <= 5) {
            std::snprintf(next, sizeof next, "%d SAUCER ASSAULT", 2 * level);
        } else {
            std::snprintf(next, sizeof next, "MOTHER SHIP ARRIVING");
        }
        drawColumn(game, kPanelTextX, kPanelTextTop,
                   {upTo, "BONUS FOR DEFENDER", bonus, next, "NEXT SO MOUNT UP"});
    }
    closeTextScreen(game);
}

void showTopTenMiss(Game& game) {
    drawRange(game.pictures.screen, game.pictures.sheet, game.world);
    drawFog(game.pictures.screen, game.pictures.sheet, game.pictures.fog);
    drawPanel(game.pictures);
    LineBuffer score;
    std::snprintf(score, sizeof score, "SCORE %lu",
                  static_cast<unsigned long>(game.world.guy.score));
    drawColumn(game, 70, 70, {"BUCKED OUT OF", "THE TOP TEN", score});
    playSound(game.world, Sound::Click, 0);
    drawPrompt(game.pictures);
    presentScreen(game.pictures.screen);
    waitButton(game.world);
}

void showAbduction(Game& game) {
    World& w = game.world;
    stopSound(w, Sound::WaveMusic);
    stopSound(w, Sound::ShipMusic);
    playSound(w, Sound::CarriedOff, 0);
    fadeToBlack(game.pictures.screen, game.pacing);
    showPicture(game.pictures.screen, AbductedPicturePath);
    presentScreen(game.pictures.screen);
    waitButton(game.world);
    playSound(w, Sound::Dumped, 0);
    showPicture(game.pictures.screen, DumpedPicturePath);
    presentScreen(game.pictures.screen);
    waitButton(game.world);
}

void showVictory(Game& game) {
    World& w = game.world;
    stopSound(w, Sound::ShipMusic);
    playSound(w, Sound::ShipBeaten, 0);
    fadeToWhite(game.pictures.screen, game.pacing);
    showPicture(game.pictures.screen, VictoryPicturePath);
    presentScreen(game.pictures.screen);
    playSound(w, Sound::Victory, 1);
    waitButton(game.world);

    drawRange(game.pictures.screen, game.pictures.sheet, w);
    drawFog(game.pictures.screen, game.pictures.sheet, game.pictures.fog);
    drawPanel(game.pictures);
    drawPrompt(game.pictures);
    // The 5,000,000 points are already in the score; the first line only names them.
    LineBuffer finalScore;
    std::snprintf(finalScore, sizeof finalScore, "FINAL SCORE %lu",
                  static_cast<unsigned long>(w.guy.score));
    drawColumn(game, 80, 54,
               {"5000000", "BONUS FOR", "ONE TOUGH", "MOTHER SHIP FORKER", finalScore});
    presentScreen(game.pictures.screen);
    playSound(w, Sound::Click, 0);
    waitButton(game.world);
}

void showFarewell(Game& game) {
    showPicture(game.pictures.screen, FarewellPicturePath);
    playSound(game.world, Sound::Farewell, 1);
    waitButton(game.world);
}
