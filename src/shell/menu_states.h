// The loop's menu states: main menu, herd menu, option menu, and the way out.
#pragma once

#include "platform/input_map.h"

struct Game;

// Each shows its menu with helpLine at the bottom (what the controls do on this screen) and
// acts on the player's choice.
void mainMenuPass(Game& game, const MenuHelp& helpLine);
void herdMenuPass(Game& game, const MenuHelp& helpLine);
void optionsPass(Game& game, const MenuHelp& helpLine);
// The farewell picture, then the exit path. Does not return.
[[noreturn]] void quitPass(Game& game);

// Fills the option labels with what choosing each item does ("TURN MUSIC OFF" while the music
// is on).
void refillOptionLabels(Game& game);
