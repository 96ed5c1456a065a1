// The end of every play frame.
#include "shell/frame_tail.h"

#include "platform/clock.h"
#include "platform/pacing.h"
#include "platform/window.h"

void frameTail(Game& game) {
    presentScreen(game.pictures.screen);
    gameDelay(frameWait(game.pacing, 55));
}
