// The loop's states at the end of a game: carried off, or the mother ship beaten.
#pragma once

struct Game;

void abductedPass(Game& game);
void bossBeatenPass(Game& game);
