// One frame of a saucer wave.
#pragma once

#include "shell/game.h"

void playPass(Game& game);
