// The frames of the mother-ship level: its arrival, the battle and its defeat.
#pragma once

#include <cstdint>

#include "shell/game.h"

// One frame of BossArrival: the ship sinks in while its ray burns the figure into the field.
void arrivalPass(Game& game);

// One frame of BossFight: the Guy against the ship, forks against zaps.
void battlePass(Game& game);

// One frame of BossDown: the wreck comes down in flames; the Guy is drawn only while he is left
// of the wreck's middle, where it would otherwise cover him.
void defeatPass(Game& game);

// The drawing of a battle frame and of a defeat frame, back to front.
void drawBattleFrame(Game& game);
void drawDefeatFrame(Game& game);

// The play state that CONTINUE resumes at a level: the battle from level 6 on, whichever of the
// three mother-ship states was paused, otherwise a saucer wave.
int16_t continuedPlayState(int16_t level);
