// The loop's menu states: main menu, herd menu, option menu, and the way out.
#pragma once

struct Game;

void mainMenuPass(Game& game);
void herdMenuPass(Game& game);
void optionsPass(Game& game);
// The farewell picture, then the exit path. Does not return.
[[noreturn]] void quitPass(Game& game);

// Fills the option labels with what choosing each item does ("TURN MUSIC OFF" while the music
// is on).
void refillOptionLabels(Game& game);
