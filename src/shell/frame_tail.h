// The end of every play frame, shared by the wave and the mother ship's states.
#pragma once

#include "shell/game.h"

// Presents the frame, then sleeps until the next frame is due.
void frameTail(Game& game);
